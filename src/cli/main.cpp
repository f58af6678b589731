#include <cstdio>

int main() {
    std::puts("glyphscope-cli");
    return 0;
}
