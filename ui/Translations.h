#pragma once

#include <QLocale>
#include <QString>

namespace ui {

// The program's texts are written in English; a catalogue per language (translations/,
// compiled into the program) gives them in another. The language is the first of the
// desktop's languages (QLocale::uiLanguages: LANGUAGE, else LC_MESSAGES or LANG) that the
// program speaks, English included, so LANGUAGE=en keeps English on a German desktop. Qt's
// own texts (Yes and No, the file dialog) follow in the same language, from Qt's catalogues
// where the system has them. Numbers and dates follow LC_NUMERIC and LC_TIME whatever the
// language: this changes only the words.
//
// Installs the catalogues for locale's languages in place of those installed before, and
// returns the language chosen ("en" when none of the program's other languages is among
// them).
QString installTranslations(const QLocale& locale = QLocale::system());

} // namespace ui
