// longshot-pack-bundle: packs a content folder into the bundle "weaponsettings" and writes its
// version, as a number in a text file and as a header for the servers. Run by the build.
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <CLI/CLI.hpp>

#include "bundle/BundlePacker.h"
#include "menu/content/BundleCheck.h"

namespace {

// Leaves an unchanged file alone, so what includes it is not rebuilt.
bool WriteIfChanged(const std::filesystem::path& file, const std::string& text) {
    // A missing file leaves `in` failed, so the comparison below is skipped and the file is
    // written for the first time.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream old;
    old << in.rdbuf();
    if (in && old.str() == text) return true;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Packs the content bundle \"weaponsettings\" from a folder of JSON files."};
    std::filesystem::path input, output, versionFile, header;
    app.add_option("--input", input, "folder whose files become the bundle's root")->required();
    app.add_option("--output", output, "the bundle to write")->required();
    app.add_option("--version-file", versionFile, "where to write the version as a decimal number");
    app.add_option("--header", header, "where to write a C++ header with the version and the bundle's path");
    // Leaves main from inside the macro on a bad or missing option, and on --help, so the required
    // paths are set below this line.
    CLI11_PARSE(app, argc, argv);

    auto collected = longshot::CollectBundleFiles(input);
    if (!collected.error.empty()) {
        std::fprintf(stderr, "longshot-pack-bundle: %s\n", collected.error.c_str());
        return 1;
    }
    // A bundle the game could not read is refused here rather than found by a player.
    std::map<std::string, std::string, std::less<>> texts;
    // The bytes are copied, not moved: the same list is still hashed and zipped below.
    for (const auto& file : collected.files) texts.emplace(file.name, file.bytes);
    // The check runs before anything is written, so a refused folder leaves the previous bundle,
    // version file and header as they were.
    if (std::string problem = longshot::CheckBundle(texts); !problem.empty()) {
        std::fprintf(stderr, "longshot-pack-bundle: %s\n", problem.c_str());
        return 1;
    }

    // Hashes the collected files rather than the zip, so the number does not depend on how they
    // are compressed.
    const std::uint16_t version = longshot::BundleVersion(collected.files);
    // A bare file name has an empty parent path, and then there is no folder to create.
    if (!output.parent_path().empty()) std::filesystem::create_directories(output.parent_path());
    // The bundle goes first: if packing fails, the version file and header still hold their
    // earlier contents and announce no bundle that was never written.
    if (std::string error = longshot::WriteBundleZip(collected.files, output); !error.empty()) {
        std::fprintf(stderr, "longshot-pack-bundle: %s\n", error.c_str());
        return 1;
    }
    // An empty path means the option was not given. The text depends on the version alone, so the
    // same content leaves the file untouched.
    if (!versionFile.empty() && !WriteIfChanged(versionFile, std::to_string(version) + "\n")) {
        std::fprintf(stderr, "longshot-pack-bundle: %s: cannot be written\n", versionFile.c_str());
        return 1;
    }
    if (!header.empty()) {
        // Made absolute because the path is compiled into another program, which may run from a
        // different working directory.
        std::string path = std::filesystem::absolute(output).string();
        std::string escaped;
        // The path lands inside a C++ string literal, where a bare quote would end it and a
        // backslash would start an escape: a"b is written as a\"b.
        for (char c : path) {
            if (c == '\\' || c == '"') escaped += '\\';
            escaped += c;
        }
        const std::string text =
            "#pragma once\n"
            "// Written by longshot-pack-bundle from content/weaponsettings at build time.\n"
            "#include <cstdint>\n\n"
            "namespace longshot {\n\n"
            "inline constexpr std::uint16_t kBuiltBundleVersion = " + std::to_string(version) + ";\n"
            "inline constexpr const char* kBuiltBundlePath = \"" + escaped + "\";\n\n"
            "}  // namespace longshot\n";
        // Both constants are part of the compared text, so a new version or a moved output
        // rewrites the header.
        if (!WriteIfChanged(header, text)) {
            std::fprintf(stderr, "longshot-pack-bundle: %s: cannot be written\n", header.c_str());
            return 1;
        }
    }
    std::printf("longshot-pack-bundle: %zu files, version %u -> %s\n", collected.files.size(), version,
                output.c_str());
    return 0;
}
