#include "Translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace ui {

namespace {

// The language the program's own texts are written in.
const QString SourceLanguage = QStringLiteral("en");
// Where the build puts the compiled catalogues, nutridex_<language>.qm.
const QString CatalogueFolder = QStringLiteral(":/i18n");

std::unique_ptr<QTranslator> g_program;
std::unique_ptr<QTranslator> g_qt;

void uninstall(std::unique_ptr<QTranslator>& translator) {
    if (translator)
        QCoreApplication::removeTranslator(translator.get());
    translator.reset();
}

// "de-DE" and "de_DE" name the language "de".
QString languageOf(const QString& uiLanguage) {
    return uiLanguage.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0).toLower();
}

} // namespace

QString installTranslations(const QLocale& locale) {
    uninstall(g_program);
    uninstall(g_qt);
    for (const QString& uiLanguage : locale.uiLanguages()) {
        const QString language = languageOf(uiLanguage);
        if (language == SourceLanguage)
            return SourceLanguage;
        auto program = std::make_unique<QTranslator>();
        if (!program->load(QStringLiteral("nutridex_") + language, CatalogueFolder))
            continue;
        QCoreApplication::installTranslator(program.get());
        g_program = std::move(program);
        // Without Qt's catalogue (package qt6-translations-l10n) its dialogs stay English.
        auto qt = std::make_unique<QTranslator>();
        if (qt->load(QStringLiteral("qtbase_") + language,
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            QCoreApplication::installTranslator(qt.get());
            g_qt = std::move(qt);
        }
        return language;
    }
    return SourceLanguage;
}

} // namespace ui
