// longshot-server: runs the reference servers until interrupted.
#include "ReferenceServer.h"

int main() { return 0; }
