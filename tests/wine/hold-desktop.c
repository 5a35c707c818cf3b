/* Holds Wine's desktop for a whole test run; tests/wine/wine-env.sh starts it in each prefix, its
 * output at /dev/null, before the tests. Wine starts its desktop process on demand for the first
 * program that needs a window, handing it that program's standard error, and ends it a second
 * after the last such program. Started by a test, it would keep the test's standard error open,
 * and CTest waits on that pipe past the test's end while other tests keep the desktop in use.
 * Once this program has the desktop, no test starts it: it says "ready" then, and waits until
 * the run's end ends the Wine server. */
#include <stdio.h>
#include <windows.h>

int main(void) {
    /* Returns once Wine's desktop process is up. */
    GetDesktopWindow();
    puts("ready");
    fflush(stdout);
    Sleep(INFINITE);
    return 0;
}
