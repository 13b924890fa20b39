// The entry point: set up the process-wide records, start, run, shut down.
#include "app/assets.h"
#include "app/main_loop.h"

int main(int, char**) {
    initProcessRecords();
    int code = startUp();
    if (code > 0) {
        return code;
    }
    runMainLoop();
    shutDown();
    return 0;
}
