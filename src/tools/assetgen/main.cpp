// longshot-assetgen OUTDIR: writes the built-in pictures and sounds (OUTDIR/GUI, OUTDIR/AudioDone).
// Run by the build; every picture and sound is drawn or synthesised here, nothing is downloaded.
#include "tools/assetgen/Pictures.h"
#include "tools/assetgen/Sounds.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: longshot-assetgen OUTDIR\n");
        return 2;
    }
    std::string error = longshot::assetgen::WritePictures(argv[1]);
    if (error.empty()) error = longshot::assetgen::WriteSounds(argv[1]);
    if (!error.empty()) {
        std::fprintf(stderr, "longshot-assetgen: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
