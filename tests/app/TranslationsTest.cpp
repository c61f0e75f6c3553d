// The program in the desktop's language: German captions and messages from the catalogue,
// Qt's own buttons with them, and English again where English is asked for.
#include "ShellFixture.h"

#include <QLabel>

namespace {

class TranslationsTest : public ShellFixture {
protected:
    // The window the fixture opened speaks the language it was made in: open another.
    Startup* reopenIn(const char* locale) {
        language = ui::installTranslations(QLocale(QString::fromLatin1(locale)));
        delete startup.data();
        startup = ui::Window::open<Startup>(nullptr);
        return startup;
    }
    QString language;
};

QString text(QWidget* window, const char* name) {
    if (auto* label = window->findChild<QLabel*>(QString::fromLatin1(name)))
        return label->text();
    return testing_support::control<QPushButton>(window, name)->text();
}

TEST_F(TranslationsTest, AGermanDesktopGetsGermanCaptionsMessagesAndQtButtons) {
    Startup* window = reopenIn("de_DE");
    EXPECT_EQ(language, QStringLiteral("de"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Veloras Diät-Datenbank"));
    EXPECT_EQ(text(window, "cmdButton_0"), QStringLiteral("&Nachschlagen"));
    EXPECT_EQ(text(window, "cmdButton_2"), QStringLiteral("&Suchen"));
    EXPECT_EQ(control(window, "Text1")->accessibleName(), QStringLiteral("Suchbegriff"));

    search(QString());
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    EXPECT_EQ(dialogs.last().text, QStringLiteral("Bitte geben Sie zuerst einen Suchbegriff ein."));
    EXPECT_EQ(dialogs.last().title, QStringLiteral("Datenbank durchsuchen"));

    // Yes and No of every box, from Qt's own catalogue.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Ja"));
}

TEST_F(TranslationsTest, EnglishFirstAmongTheLanguagesKeepsEnglish) {
    // LANGUAGE=en on a German desktop: English comes first, German after it.
    for (const char* locale : {"en_US", "en_GB", "C"}) {
        Startup* window = reopenIn(locale);
        EXPECT_EQ(language, QStringLiteral("en")) << locale;
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Velora's Diet Database")) << locale;
        EXPECT_EQ(text(window, "cmdButton_0"), QStringLiteral("&Reference")) << locale;
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Yes")) << locale;
    }
}

TEST_F(TranslationsTest, ALanguageWithoutACatalogueIsEnglishQtButtonsToo) {
    Startup* window = reopenIn("fr_FR");
    EXPECT_EQ(language, QStringLiteral("en"));
    EXPECT_EQ(text(window, "cmdButton_1"), QStringLiteral("&Planner"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Yes"));
}

} // namespace
