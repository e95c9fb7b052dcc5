// The pins of TLS hosts' certificates: kept per host and port in a file that another
// run reads back, replaced only when asked, and a damaged or unwritable file costs
// the pins it held, never more.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "net/certificate_pins.h"

namespace kem {
namespace {

QByteArray DigestOf(char fill) { return QByteArray(32, fill); }

class CertificatePinsTest : public testing::Test {
 protected:
  std::filesystem::path File() const {
    return CertificatePinFile(std::filesystem::path(folder.path().toStdString()) / "dane");
  }
  TCertificatePins Pins() const {
    TCertificatePins pins;
    pins.SetFile(File());
    return pins;
  }
  QTemporaryDir folder;
};

TEST_F(CertificatePinsTest, PinsArePerHostAndPortAndLastBeyondTheRun) {
  {
    TCertificatePins pins = Pins();
    EXPECT_TRUE(pins.Find("gra.example.org", 47215).isEmpty());
    ASSERT_TRUE(pins.Remember("Gra.Example.org ", 47215, DigestOf('a')));  // its folder made
    ASSERT_TRUE(pins.Remember("gra.example.org", 47216, DigestOf('b')));
    ASSERT_TRUE(pins.Remember("::1", 47215, DigestOf('c')));
    ASSERT_TRUE(pins.Remember("gra.example.org", 47216, DigestOf('d')));  // accepted anew
  }
  const TCertificatePins later = Pins();
  EXPECT_EQ(later.Find("GRA.example.org", 47215), DigestOf('a'));
  EXPECT_EQ(later.Find("gra.example.org", 47216), DigestOf('d'));
  EXPECT_EQ(later.Find("::1", 47215), DigestOf('c'));
  EXPECT_TRUE(later.Find("gra.example.org", 47217).isEmpty());
  EXPECT_TRUE(later.Find("inna.example.org", 47215).isEmpty());
  // Written whole or not at all: nothing is left beside the file.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(File().parent_path()), {}), 1);
}

TEST_F(CertificatePinsTest, ADamagedFileHoldsNoPinsAndIsWrittenAnew) {
  const std::string good = "gra.example.org 47215 " + std::string(64, 'a') + "\n";
  const std::string damaged[] = {
      good + "gra.example.org 47216\n",
      good + "gra.example.org 70000 " + std::string(64, 'b') + "\n",
      good + "gra.example.org 0 " + std::string(64, 'b') + "\n",
      good + "gra.example.org 47216 " + std::string(63, 'b') + "\n",
      good + "gra.example.org 47216 " + std::string(64, 'x') + "\n",
      good + "gra example.org 47216 " + std::string(64, 'b') + "\n",
      good + std::string("\0\xFF\xFE", 3),
      good + std::string(2 << 20, '\n'),
  };
  for (const std::string& text : damaged) {
    std::filesystem::create_directories(File().parent_path());
    std::ofstream(File(), std::ios::binary) << text;
    TCertificatePins pins = Pins();
    EXPECT_TRUE(pins.Find("gra.example.org", 47215).isEmpty()) << text.substr(0, 120);
    ASSERT_TRUE(pins.Remember("gra.example.org", 47217, DigestOf('c')));
    EXPECT_EQ(Pins().Find("gra.example.org", 47217), DigestOf('c'));
  }
  std::ofstream(File(), std::ios::binary) << good;
  EXPECT_EQ(Pins().Find("gra.example.org", 47215), QByteArray::fromHex(QByteArray(64, 'a')));
}

// The pin is kept for the run all the same, so the user is not asked again at once.
TEST_F(CertificatePinsTest, APinTheFileCannotTakeLastsForTheRun) {
  std::filesystem::create_directories(File());  // a folder where the file should be
  TCertificatePins pins = Pins();
  EXPECT_FALSE(pins.Remember("gra.example.org", 47215, DigestOf('a')));
  EXPECT_EQ(pins.Find("gra.example.org", 47215), DigestOf('a'));

  TCertificatePins unnamed = Pins();
  const QString odd = QString::fromUtf8("gra przykład");  // not a name a line of the file holds
  EXPECT_FALSE(unnamed.Remember(odd, 47215, DigestOf('b')));
  EXPECT_EQ(unnamed.Find(odd, 47215), DigestOf('b'));

  TCertificatePins memory;  // no file at all
  EXPECT_TRUE(memory.Remember("gra.example.org", 47215, DigestOf('c')));
  EXPECT_EQ(memory.Find("gra.example.org", 47215), DigestOf('c'));
  EXPECT_TRUE(CertificatePinFile({}).empty());
}

}  // namespace
}  // namespace kem
