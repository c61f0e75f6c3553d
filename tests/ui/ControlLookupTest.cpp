// A test that looks for a control its window lacks fails, and only that test: the lookup
// throws instead of handing on a null pointer.
#include "support/Controls.h"

#include <QLabel>
#include <QWidget>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

// Looks up a control that is not there; true when the lookup threw.
bool lookUpMissing(const QWidget* window) {
    try {
        testing_support::control<QLabel>(window, "lblMissing");
    } catch (const testing_support::MissingControl&) {
        return true;
    }
    return false;
}

TEST(ControlLookup, FindsAControlByItsName) {
    QWidget window;
    auto* label = new QLabel(&window);
    label->setObjectName(QStringLiteral("lblNote"));
    EXPECT_EQ(testing_support::control<QLabel>(&window, "lblNote"), label);
}

TEST(ControlLookup, AMissingControlOrWindowFailsTheTestAndThrows) {
    QWidget window;
    auto* other = new QWidget(&window);
    other->setObjectName(QStringLiteral("lblMissing")); // the name, but not a label
    bool threw = false;
    EXPECT_NONFATAL_FAILURE(threw = lookUpMissing(&window), "no control lblMissing");
    EXPECT_TRUE(threw);
    threw = false;
    EXPECT_NONFATAL_FAILURE(threw = lookUpMissing(nullptr), "no window");
    EXPECT_TRUE(threw);
}

} // namespace
