// longshot-wire: encodes and decodes WAKE frames as hex, for server developers and for reading
// captures.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "tools/wire/HexText.h"
#include "tools/wire/WireCommands.h"

namespace {

// Bad input (a bad hex digit, data that does not fit a frame, a bad command line).
constexpr int kExitBadInput = 2;

// The space keeps arguments apart, so a byte cannot be spread over two of them: "c" and "0" become
// "c 0", which ParseHex refuses, while "c0" and "20" read as two bytes.
std::string Joined(const std::vector<std::string>& words) {
    std::string text;
    for (const auto& word : words) {
        if (!text.empty()) text += ' ';
        text += word;
    }
    return text;
}

// Expects a code already limited to 0..255 by the command line's range check, since the cast below
// would silently drop higher bits. No data words give an empty payload, which is valid.
int Encode(int code, const std::vector<std::string>& dataWords) {
    const auto data = longshot::wire::ParseHex(Joined(dataWords));
    if (!data.ok()) {
        std::cerr << "longshot-wire: data: " << data.error << '\n';
        return kExitBadInput;
    }
    const auto line = longshot::wire::EncodeLine(static_cast<std::uint8_t>(code), data.bytes);
    if (!line) {
        std::cerr << "longshot-wire: data: " << data.bytes.size()
                  << " bytes do not fit a frame (at most 255)\n";
        return kExitBadInput;
    }
    std::cout << *line << '\n';
    return 0;
}

// Prints the good frames of one datagram; `where` goes in front of an error to locate it. False
// means bad hex only: a datagram without a good frame prints nothing and still counts as a
// success, as does an empty line.
bool DecodeOne(const std::string& text, const std::string& where) {
    const auto datagram = longshot::wire::ParseHex(text);
    if (!datagram.ok()) {
        std::cerr << "longshot-wire: " << where << datagram.error << '\n';
        return false;
    }
    for (const auto& line : longshot::wire::DecodeLines(datagram.bytes)) std::cout << line << '\n';
    return true;
}

// Arguments make one datagram; with none, each line of standard input is one. A bad line is
// reported and skipped, the lines after it are still decoded, and the exit status says so.
int Decode(const std::vector<std::string>& hexWords) {
    if (!hexWords.empty()) return DecodeOne(Joined(hexWords), "") ? 0 : kExitBadInput;
    bool allGood = true;
    std::string line;
    for (long number = 1; std::getline(std::cin, line); ++number) {
        // DecodeOne stands on the left of && so that it runs even after an earlier failure; the
        // other way round, the first bad line would stop all later decoding.
        allGood = DecodeOne(line, "line " + std::to_string(number) + ": ") && allGood;
        // Flushed per line so that results show up as input arrives, even when output goes to a
        // pipe.
        std::cout.flush();
    }
    return allGood ? 0 : kExitBadInput;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Encodes and decodes WAKE frames (address 0) as hex bytes."};
    app.require_subcommand(1);
    app.footer(
        "Examples:\n"
        "  longshot-wire encode 32 00000001        prints c0 20 04 00 00 00 01 73\n"
        "  longshot-wire decode c0 20 04 00 00 00 01 73\n"
        "                                          prints code=32 n=4 data=00000001\n"
        "  longshot-wire decode < capture.txt      one datagram a line\n"
        "A bad hex digit is reported on standard error with exit status 2.");

    int code = 0;
    std::vector<std::string> dataWords;
    auto* encode = app.add_subcommand(
        "encode", "Print the frame of CODE with the data HEXDATA as hex bytes separated by spaces.");
    encode->add_option("CODE", code, "command code, 0..255")->required()->check(CLI::Range(0, 255));
    encode->add_option("HEXDATA", dataWords, "data bytes as hex (spaces optional)");

    std::vector<std::string> hexWords;
    auto* decode = app.add_subcommand(
        "decode",
        "Decode one datagram of hex bytes (spaces optional) given as arguments, or each line of "
        "standard input as one datagram; print code=, n= and data= for each good frame.");
    decode->add_option("HEX", hexWords, "the datagram's bytes as hex");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // CLI11 raises its help request as a ParseError too; exit prints the text and returns 0
        // for it. Other statuses are folded into the one bad-input code.
        const int status = app.exit(error);
        return status == 0 ? 0 : kExitBadInput;
    }
    // One subcommand is required, so if it was not encode it was decode.
    if (*encode) return Encode(code, dataWords);
    return Decode(hexWords);
}
