// The about box: true texts, the link to the README, closing gives the menu back.
#include <QDesktopServices>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

#include "menu/form_about.h"

namespace kem {
namespace {

// Stands in for the desktop's "open" so the test sees what would be opened.
class UrlCatcher : public QObject {
  Q_OBJECT

 public:
  QList<QUrl> opened;
  // The desktop services call the handler by its name through the meta-object system, so it must
  // stay invokable and take a single QUrl.
  Q_INVOKABLE void Open(const QUrl& url) { opened.append(url); }
};

class FormAboutTest : public testing::Test {
 protected:
  // Declared before the box, which is given its address: members are built in this order and
  // destroyed in reverse. It is never shown; only its enabled state matters.
  QWidget menu;
  TFormAbout about{&menu, "/opt/kem/README.md"};
};

TEST_F(FormAboutTest, Texts) {
  EXPECT_EQ(about.windowTitle(), "O programie");
  EXPECT_EQ(about.size(), QSize(450, 200));
  // Compared whole, with the version and the four trailing spaces.
  EXPECT_EQ(about.Info1->text(), "Kem 1.22    ");
  EXPECT_EQ(about.Info2->text(), QString::fromUtf8("Zespół Kem, 2026"));
  EXPECT_EQ(about.InfoL->text(), "README.md");
  EXPECT_EQ(about.Bt_OK->text(), "OK");
}

TEST_F(FormAboutTest, TheLinkOpensTheReadme) {
  UrlCatcher catcher;
  QDesktopServices::setUrlHandler("file", &catcher, "Open");
  about.show();
  QTest::mouseClick(about.InfoL, Qt::LeftButton);
  about.InfoL->setFocus();
  QTest::keyClick(about.InfoL, Qt::Key_Return);
  // Unset before the assertion, which leaves the test at once when it fails and would otherwise
  // leave the handler registered.
  QDesktopServices::unsetUrlHandler("file");
  ASSERT_EQ(catcher.opened.size(), 2);
  EXPECT_EQ(catcher.opened[0], QUrl::fromLocalFile("/opt/kem/README.md"));
}

TEST_F(FormAboutTest, EveryWayOfClosingEnablesTheMenu) {
  const std::function<void(TFormAbout&)> closers[] = {
      [](TFormAbout& box) { QTest::mouseClick(box.Bt_OK, Qt::LeftButton); },
      [](TFormAbout& box) { QTest::keyClick(&box, Qt::Key_Escape); },
      [](TFormAbout& box) { box.close(); },
      [](TFormAbout& box) { box.Bt_OKClick(); },
  };
  for (const auto& close : closers) {
    // Disabled anew for each way of closing, or one that did nothing would pass on the state left
    // by the one before. The same box is shown each time, so closing must not destroy it.
    menu.setEnabled(false);
    about.show();
    close(about);
    EXPECT_TRUE(menu.isEnabled());
    EXPECT_FALSE(about.isVisible());
  }
}

}  // namespace
}  // namespace kem

#include "test_form_about.moc"
