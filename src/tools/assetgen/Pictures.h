#pragma once
// The built-in pictures under GUI/, by the names the scenes and the content's records ask for.
#include <filesystem>
#include <string>

namespace longshot::assetgen {

// Writes every picture below root (root/GUI/...); returns the first error, or empty.
std::string WritePictures(const std::filesystem::path& root);

}  // namespace longshot::assetgen
