#pragma once
// Builds a small zip in memory the way the content server packs the bundle: files at the root.
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <zip.h>

#include "support/TempDir.h"

namespace longshot::test {

inline std::string MakeZip(const std::map<std::string, std::string>& files) {
    TempDir dir;
    const std::filesystem::path file = dir / "bundle.zip";
    int code = 0;
    zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    for (const auto& [name, text] : files) {
        zip_source_t* source = zip_source_buffer(archive, text.data(), text.size(), 0);
        zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
    }
    zip_close(archive);  // writes the file; the sources read the map's strings until here
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace longshot::test
