// A stand-in for tavolin-page that shows nothing: it notes its process id and argument in
// PAGE.started, tells its owner where its window stands as the real program does, and behaves
// as the page file asks. It says it is at the bottom, or above the desktop window for a page
// holding "above", or not in place for one holding "unplaced", or nothing at all for one
// holding "silent". Then a page holding "crash" aborts (SIGABRT, which the sanitizers leave
// alone); one holding "stubborn" ignores the end of its input; any other waits for the end of
// its input, as the real program does, and exits 0.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::string page = argv[1];
    std::ifstream in(page, std::ios::binary);
    const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    {
        std::ofstream started(page + ".started", std::ios::app);
        started << getpid() << ' ' << page << '\n';
    }
    const char* placement = "placed at the bottom\n";
    if (content.find("above") != std::string::npos) placement = "placed above the desktop window\n";
    if (content.find("unplaced") != std::string::npos) placement = "not placed: the test keeps it out\n";
    if (content.find("silent") == std::string::npos) {
        std::fputs(placement, stdout);
        std::fflush(stdout);
    }
    if (content.find("crash") != std::string::npos) {
        std::abort();
    }
    if (content.find("stubborn") != std::string::npos) {
        for (;;) pause();
    }
    char buffer[64];
    while (read(STDIN_FILENO, buffer, sizeof buffer) > 0) {
    }
    return 0;
}
