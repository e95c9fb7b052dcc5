// A message box that a window opens without a loop of its own, as the test sees it.
#pragma once

#include <QMessageBox>
#include <QTest>
#include <gtest/gtest.h>

namespace kem::test {

// The text of the box `parent` shows, closed and gone; empty when none comes within
// `guard` ms.
inline QString TakeMessageBox(QWidget& parent, int guard) {
  QMessageBox* box = nullptr;
  if (!QTest::qWaitFor([&] { return (box = parent.findChild<QMessageBox*>()) != nullptr; }, guard)) {
    return {};
  }
  const QString text = box->text();
  box->close();
  EXPECT_TRUE(QTest::qWaitFor([&] { return parent.findChild<QMessageBox*>() == nullptr; }, guard));
  return text;
}

}  // namespace kem::test
