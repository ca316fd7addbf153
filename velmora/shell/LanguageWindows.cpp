/*
 * Builds the options window and the first-start window by hand, with fixed geometry, a decoration
 * picture on the left and a shared `LanguageButtons` pair. Each radio button carries its language
 * code in a "tag" property, and the code of the checked button is what gets applied through
 * `gclsLanguageChange`. `frmOptions` selects the current language in its constructor; the caller
 * then calls `Constructor(language)` to caption it and load the splash choice. OK applies the
 * language, then stores the splash choice. `frmFirstTime` only closes on OK; the caller applies
 * the choice afterwards with `GetLanguage`.
 */
#include "velmora/shell/LanguageWindows.h"

#include "velmora/services/SettingKeys.h"
#include "velmora/services/clsLanguageChange.h"
#include "velmora/shell/FrameMenus.h"

#include "artwork/EmbeddedPictures.h"
#include "platform/sys/Settings.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace vl {

namespace {

// The picture spans x 6 to 60 (6 + 54), so controls start 6 px to its right.
constexpr int kContentLeft = 66;

// The captions the options window takes in each language; its design
// captions are the English ones, except the splash check box's.
struct OptionsCaptions {
    const char* title;
    const char* cancel;
    const char* language;
    const char* splash;
};
constexpr OptionsCaptions kEnglishOptions{"Options", "Cancel", "Language:", "Splash screen"};
constexpr OptionsCaptions kDutchOptions{"Opties", "Annuleren", "Taal:", "Intro scherm"};

void addDecoration(QWidget* window) {
    auto* picture = new QLabel(window);
    picture->setObjectName("Picture1");
    picture->setGeometry(6, 6, 54, 150);
    // If the embedded bytes do not decode as BMP, the label stays empty and the window still
    // works.
    const auto bytes = artwork::embeddedPicture("velmora/Decoration.bmp");
    QPixmap pixmap;
    if (pixmap.loadFromData(bytes.data(), uint(bytes.size()), "BMP")) picture->setPixmap(pixmap);
}

QPushButton* addButton(QWidget* window, const char* name, const QString& caption, int left, int top) {
    auto* button = new QPushButton(caption, window);
    button->setObjectName(name);
    button->setGeometry(left, top, 84, 26);
    return button;
}

QLabel* addLabel(QWidget* window, const char* name, const QString& caption, const QRect& place) {
    auto* label = new QLabel(caption, window);
    label->setObjectName(name);
    label->setGeometry(place);
    return label;
}

// A window that does not end when hidden: closing it only hides it, as
// OK and Cancel do.
void makeModalWindow(QDialog* window, const char* name, const QString& caption, int height) {
    window->setObjectName(name);
    window->setWindowTitle(caption);
    window->setFixedSize(340, height);
    window->setModal(true);
}

bool splashSettingIsOn() {
    // With no stored value the default "True" applies, so a fresh user sees the splash. Any stored
    // text other than "True" counts as off.
    return platform::getSetting(kSplashSetting.app, kSplashSetting.section, kSplashSetting.key, "True") == "True";
}

} // namespace

LanguageButtons::LanguageButtons(QWidget* window, int top) {
    const char* captions[2] = {"English", "Nederlands"};
    const std::string_view codes[2] = {kEnglish, kDutch};
    for (int i = 0; i < 2; ++i) {
        buttons_[i] = new QRadioButton(captions[i], window);
        // Both buttons share one objectName and differ by index 0 and 1, so the caption tables
        // treat them as one control array.
        buttons_[i]->setObjectName("optLanguage");
        buttons_[i]->setProperty(kIndexProperty, i);
        buttons_[i]->setProperty("tag", QString::fromLatin1(codes[i].data(), qsizetype(codes[i].size())));
        // Buttons stack 24 px apart: with `top` 34 they sit at y 34 and 58.
        buttons_[i]->setGeometry(kContentLeft + 12, top + 24 * i, 200, 22);
    }
    // Radio buttons with the same parent are mutually exclusive, so at most one is ever checked.
    buttons_[0]->setChecked(true);
}

void LanguageButtons::select(const std::string& language) {
    for (QRadioButton* button : buttons_) {
        // A code matching no tag leaves the earlier selection in place, which is English after
        // construction.
        if (button->property("tag").toString().toStdString() == language) button->setChecked(true);
    }
}

std::string LanguageButtons::selectedCode() const {
    std::string code;
    for (QRadioButton* button : buttons_) {
        if (button->isChecked()) code = button->property("tag").toString().toStdString();
    }
    return code;
}

// `language_` is built in the initializer list, so its buttons exist before `Form_Load` runs at
// the end of the body.
frmOptions::frmOptions() : language_(this, 34) {
    makeModalWindow(this, "frmOptions", kEnglishOptions.title, 166);
    addDecoration(this);
    label_ = addLabel(this, "Label1", kEnglishOptions.language, QRect(kContentLeft, 10, 220, 20));
    // This design caption is not in the English table. `Constructor` replaces it with "Splash
    // screen" or the Dutch text.
    splash_ = new QCheckBox("Splash Screen", this);
    splash_->setObjectName("chkSplash");
    splash_->setGeometry(kContentLeft, 90, 220, 22);
    ok_ = addButton(this, "btnOK", "OK", kContentLeft, 128);
    cancel_ = addButton(this, "btnCancel", kEnglishOptions.cancel, kContentLeft + 96, 128);
    // Being the default button, OK is pressed by Enter.
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, [this] { onOk(); });
    connect(cancel_, &QPushButton::clicked, this, [this] { reject(); });
    Form_Load();
}

void frmOptions::Form_Load() { language_.select(gclsLanguageChange().GetLanguage()); }

void frmOptions::Constructor(const std::string& language) {
    const auto caption = [this](const OptionsCaptions& captions) {
        setWindowTitle(captions.title);
        cancel_->setText(captions.cancel);
        label_->setText(captions.language);
        splash_->setText(captions.splash);
    };
    // A code that is neither language leaves the design captions.
    if (language == kEnglish) caption(kEnglishOptions);
    if (language == kDutch) caption(kDutchOptions);
    // The check box starts unchecked, so an "off" setting needs no step here.
    if (splashSettingIsOn()) splash_->setChecked(true);
}

void frmOptions::onOk() {
    // With no button checked, the language stays as it was.
    if (const std::string code = language_.selectedCode(); !code.empty()) gclsLanguageChange().Change(code);
    try {
        platform::saveSetting(kSplashSetting.app, kSplashSetting.section, kSplashSetting.key,
                              splash_->isChecked() ? "True" : "False");
    } catch (const std::exception&) {
        // The splash choice is written plainly: a store that fails keeps the
        // old choice, as the next start shows.
    }
    // The dialog is accepted even when storing the splash choice failed.
    accept();
}

// With `top` 78 the buttons sit at y 78 and 102, under "Language:" at 54.
frmFirstTime::frmFirstTime() : language_(this, 78) {
    makeModalWindow(this, "frmFirstTime", "Welcome, Welkom", 166);
    addDecoration(this);
    // The two "Label2" labels carry indexes 0 and 1, making them one control array like the
    // buttons.
    auto* english = addLabel(this, "Label2", "Welcome to Velmora for the first time.", QRect(kContentLeft, 8, 268, 20));
    english->setProperty(kIndexProperty, 0);
    auto* dutch = addLabel(this, "Label2", "Welkom bij Velmora voor de eerste keer.", QRect(kContentLeft, 28, 268, 20));
    dutch->setProperty(kIndexProperty, 1);
    addLabel(this, "Label1", "Language:", QRect(kContentLeft, 54, 220, 20));
    ok_ = addButton(this, "btnOK", "OK", kContentLeft, 128);
    ok_->setDefault(true);
    // OK only closes the window; the choice takes effect when `GetLanguage` is called.
    connect(ok_, &QPushButton::clicked, this, [this] { accept(); });
}

// Meant to be called after `exec` returns, once the user has picked a button.
std::string frmFirstTime::GetLanguage() {
    const std::string code = language_.selectedCode();
    if (!code.empty()) gclsLanguageChange().Change(code);
    return code;
}

} // namespace vl
