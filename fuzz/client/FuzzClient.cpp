// Arbitrary datagrams through the decoder: for now the bare decoder with a sink that reads the
// whole frame buffer, so any write or read outside it is caught.
#include <cstddef>
#include <cstdint>
#include <span>

#include "ClientLibrary/WAKERx.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    longshot::WAKERx rx;
    unsigned sum = 0;
    rx.DataReceived(std::span(data, size), [&sum](const longshot::WakeFrameBuffer& frame) {
        for (std::uint8_t b : frame) sum += b;
    });
    volatile unsigned keep = sum;
    (void)keep;
    return 0;
}
