// The options that "kem.dat" has no room for, kept in a file of our own in the
// user's config folder.
#pragma once

#include <filesystem>

namespace kem {

struct TUserOptions {
  // Between the turns of two people at this computer the rack is covered.
  bool RackCover = true;
};

// The options kept in `configFolder`; the defaults for what is not kept there (or
// when the folder is empty).
TUserOptions LoadUserOptions(const std::filesystem::path& configFolder);
// False when they cannot be written; the options then last for this run only.
bool SaveUserOptions(const std::filesystem::path& configFolder, const TUserOptions& options);

}  // namespace kem
