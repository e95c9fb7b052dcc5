// Where the user left the game window and how big it was, kept from one run to the
// next in a file of our own in the user's config folder ("kem.dat" has a fixed
// layout with no room for it).
#pragma once

#include <QString>
#include <filesystem>

class QWidget;

namespace kem {

class TWindowPlaces {
 public:
  // `configFolder` empty: nothing is kept.
  explicit TWindowPlaces(std::filesystem::path configFolder = {});

  // Writes the window's size and place under `name`; false when the file cannot be
  // written (the window is simply not remembered).
  bool Remember(const QString& name, const QWidget& window) const;
  // Gives the window the size and place kept under `name`; false when none is kept
  // or what is kept does not fit the screens of now.
  bool Restore(const QString& name, QWidget& window) const;

  std::filesystem::path File() const;

 private:
  std::filesystem::path folder_;
};

}  // namespace kem
