// Converts its argument, a float, to an int, as the About panel's offset
// becomes a pixel row. Out of range, a build with the float-to-int check stops
// here with a report; any other build prints what the conversion made of it.
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: float_cast_probe NUMBER\n");
        return 2;
    }
    float value = std::strtof(argv[1], nullptr);
    int converted = static_cast<int>(value);
    std::printf("%g became %d without a report\n", static_cast<double>(value), converted);
    return 0;
}
