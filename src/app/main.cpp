// The Longshot client. For now: start, say the version, exit.
#include <cstdio>

int main() {
    std::printf("Longshot %s\n", LONGSHOT_VERSION);
    return 0;
}
