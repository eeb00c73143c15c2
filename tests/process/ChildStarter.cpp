// Starts `<fakechild> hang` from a thread that ends as soon as the child runs, writes the child's id and a newline
// to stdout and then waits to be killed: the stand-in for a program whose job thread started a child.
#include "platform/process/ChildProcess.h"

#include <unistd.h>
#include <cstdio>
#include <memory>
#include <thread>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: childstarter <fakechild>\n", stderr);
        return 2;
    }
    // Never stopped nor destroyed: only this program's end may end the child.
    auto* child = new platform::process::ChildProcess();
    std::thread([child, program = std::string(argv[1])] { child->start({program, "hang"}); }).join();
    std::printf("%d\n", static_cast<int>(child->id()));
    std::fflush(stdout);
    while (true) pause();
}
