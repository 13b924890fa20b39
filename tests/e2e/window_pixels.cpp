// Reads a window's pixels as the X server holds them now, for the end-to-end
// tests, which look at the screen many times a second while they wait: one
// small process in place of ImageMagick's `import` and the tools that took
// its output apart.
//
//   window_pixels WINDOW_ID X Y WIDTH HEIGHT
//       the rectangle as raw 8-bit RGB, row by row: the bytes of
//       `import -window ID -crop WxH+X+Y -depth 8 rgb:-`
//   window_pixels WINDOW_ID --at X,Y [X,Y ...]
//       "r g b" of each point on a line of its own, all from one grab, so
//       they all show the same frame
//   window_pixels WINDOW_ID --paint X Y WIDTH HEIGHT
//       fills the rectangle with magenta behind the back of the window's
//       program, which nothing tells: whatever shows there afterwards, that
//       program has put there since
//
// The id is decimal or 0x hex. Exits 1, writing nothing, when the window or
// the pixels cannot be read or painted.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Ignored: a window that went away fails XGetImage, which returns null.
int ignoreXError(Display*, XErrorEvent*) {
    return 0;
}

// One colour channel of the visual, scaled to 8 bits whatever its width.
struct Channel {
    unsigned long mask;
    int shift = 0;
    unsigned long top = 1;

    explicit Channel(unsigned long m) : mask(m) {
        while (m != 0 && (m & 1) == 0) {
            m >>= 1;
            shift++;
        }
        top = m == 0 ? 1 : m;
    }
    unsigned char of(unsigned long pixel) const {
        unsigned long value = (pixel & mask) >> shift;
        return static_cast<unsigned char>(top == 255 ? value : value * 255 / top);
    }
};

// A grabbed rectangle of the window.
struct Grab {
    Display* display = nullptr;
    XImage* image = nullptr;
    bool direct = false; // 32-bit pixels in this machine's byte order

    bool take(Window window, int x, int y, int w, int h) {
        display = XOpenDisplay(nullptr);
        if (display == nullptr) {
            std::fprintf(stderr, "window_pixels: cannot open the display\n");
            return false;
        }
        XSetErrorHandler(ignoreXError);
        image = XGetImage(display, window, x, y, static_cast<unsigned>(w), static_cast<unsigned>(h),
                          AllPlanes, ZPixmap);
        if (image == nullptr) {
            return false;
        }
        const std::uint32_t one = 1;
        unsigned char firstByte;
        std::memcpy(&firstByte, &one, 1);
        direct = image->bits_per_pixel == 32 &&
                 image->byte_order == (firstByte == 1 ? LSBFirst : MSBFirst);
        return true;
    }

    // Xvfb's 24-bit screen is read directly; anything else through Xlib,
    // which is slow pixel by pixel.
    unsigned long at(int i, int j) const {
        if (!direct) {
            return XGetPixel(image, i, j);
        }
        std::uint32_t word;
        std::memcpy(
            &word, image->data + static_cast<std::ptrdiff_t>(j) * image->bytes_per_line + 4 * i, 4);
        return word;
    }

    ~Grab() {
        if (image != nullptr) {
            XDestroyImage(image);
        }
        if (display != nullptr) {
            XCloseDisplay(display);
        }
    }
};

int writeRectangle(Window window, int x, int y, int w, int h) {
    if (w <= 0 || h <= 0) {
        std::fprintf(stderr, "window_pixels: an empty rectangle\n");
        return 2;
    }
    Grab grab;
    if (!grab.take(window, x, y, w, h)) {
        return 1;
    }
    const Channel red(grab.image->red_mask), green(grab.image->green_mask),
        blue(grab.image->blue_mask);
    std::vector<unsigned char> rgb;
    rgb.reserve(static_cast<size_t>(w) * h * 3);
    for (int j = 0; j < h; j++) {
        for (int i = 0; i < w; i++) {
            unsigned long pixel = grab.at(i, j);
            rgb.push_back(red.of(pixel));
            rgb.push_back(green.of(pixel));
            rgb.push_back(blue.of(pixel));
        }
    }
    return std::fwrite(rgb.data(), 1, rgb.size(), stdout) == rgb.size() ? 0 : 1;
}

int writePoints(Window window, int count, char** points) {
    std::vector<int> xs, ys;
    for (int k = 0; k < count; k++) {
        int x, y;
        char end;
        if (std::sscanf(points[k], "%d,%d%c", &x, &y, &end) != 2) {
            std::fprintf(stderr, "window_pixels: '%s' is not X,Y\n", points[k]);
            return 2;
        }
        xs.push_back(x);
        ys.push_back(y);
    }
    // The smallest rectangle that holds every point.
    int left = *std::min_element(xs.begin(), xs.end());
    int top = *std::min_element(ys.begin(), ys.end());
    int right = *std::max_element(xs.begin(), xs.end());
    int bottom = *std::max_element(ys.begin(), ys.end());
    Grab grab;
    if (!grab.take(window, left, top, right - left + 1, bottom - top + 1)) {
        return 1;
    }
    const Channel red(grab.image->red_mask), green(grab.image->green_mask),
        blue(grab.image->blue_mask);
    std::string out;
    for (size_t k = 0; k < xs.size(); k++) {
        unsigned long pixel = grab.at(xs[k] - left, ys[k] - top);
        out += std::to_string(red.of(pixel)) + ' ' + std::to_string(green.of(pixel)) + ' ' +
               std::to_string(blue.of(pixel)) + '\n';
    }
    return std::fwrite(out.data(), 1, out.size(), stdout) == out.size() ? 0 : 1;
}

bool xFailed = false;
int noteXError(Display*, XErrorEvent*) {
    xFailed = true;
    return 0;
}

int paintRectangle(Window window, int x, int y, int w, int h) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "window_pixels: cannot open the display\n");
        return 1;
    }
    XSetErrorHandler(noteXError);
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes) != 0) {
        GC gc = XCreateGC(display, window, 0, nullptr);
        XSetForeground(display, gc, attributes.visual->red_mask | attributes.visual->blue_mask);
        XFillRectangle(display, window, gc, x, y, static_cast<unsigned>(w),
                       static_cast<unsigned>(h));
        XFreeGC(display, gc);
    } else {
        xFailed = true;
    }
    XSync(display, False);
    XCloseDisplay(display);
    return xFailed ? 1 : 0;
}

} // namespace

int main(int argc, char** argv) {
    bool points = argc >= 4 && std::strcmp(argv[2], "--at") == 0;
    bool paint = argc == 7 && std::strcmp(argv[2], "--paint") == 0;
    if (!points && !paint && argc != 6) {
        std::fprintf(stderr, "usage: window_pixels WINDOW_ID X Y WIDTH HEIGHT\n"
                             "       window_pixels WINDOW_ID --at X,Y [X,Y ...]\n"
                             "       window_pixels WINDOW_ID --paint X Y WIDTH HEIGHT\n");
        return 2;
    }
    Window window = std::strtoul(argv[1], nullptr, 0);
    if (points) {
        return writePoints(window, argc - 3, argv + 3);
    }
    char** rect = argv + (paint ? 3 : 2);
    int x = std::atoi(rect[0]), y = std::atoi(rect[1]), w = std::atoi(rect[2]),
        h = std::atoi(rect[3]);
    return paint ? paintRectangle(window, x, y, w, h) : writeRectangle(window, x, y, w, h);
}
