#pragma once

#include <QObject>
#include <QString>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace testing_support {

// What control() throws for a control its window lacks. The test framework catches it and
// fails that one test; the other tests of the program run on.
class MissingControl final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A control of a window by its object name. A missing control, or a missing window, fails
// the test at once instead of handing a null pointer to the next line, whose use would end
// the whole test program.
template <class W> W* control(const QObject* window, const QString& name) {
    W* found = window ? window->findChild<W*>(name) : nullptr;
    if (!found) {
        const std::string text = window ? "no control " + name.toStdString()
                                        : "no window to find the control " + name.toStdString() + " in";
        ADD_FAILURE() << text;
        throw MissingControl(text);
    }
    return found;
}

template <class W> W* control(const QObject* window, const char* name) {
    return control<W>(window, QString::fromLatin1(name));
}

} // namespace testing_support
