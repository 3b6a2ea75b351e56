// Entry point: parses the command line, picks a backend and runs the game.
#include <cstdio>

int main() {
    std::puts("hangarix: engine under construction");
    return 0;
}
