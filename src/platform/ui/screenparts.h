#pragma once

#include <QString>

class QColor;
class QDate;
class QDateEdit;
class QFont;
class QGroupBox;
class QLabel;
class QLayout;
class QLineEdit;
class QWidget;

// The parts every screen is built from: the window caption, the bands across the top, the
// boxes and the buttons' looks. Where screen families differ on purpose (the cash/bank voucher
// against the master screens, say) each family has its own style here, so a screen names its
// family and looks as its siblings do. Buttons themselves are made in controls/screenbutton.h
// from the styles below.
namespace screenparts {

// "::: Kalmera Vuradod", the caption of the screens' windows.
QString caption();

// How a family's buttons look. Sizes in pixels.
struct ButtonStyle {
    enum Sizing {
        Fixed,        // exactly width x height
        FitCaption,   // height high, width wide or wider where the caption needs more room
        MinimumHeight // at least height high, as wide as its layout makes it
    };
    int width = 0;
    int height = 0;
    Sizing sizing = Fixed;
    bool raised = false;
    // Font family and size in points; an empty family keeps the button's own font.
    QString fontFamily;
    qreal fontPoints = 0;

    // The same style at another width.
    ButtonStyle widened(int newWidth) const;
};

// The cash/bank voucher and its line dialog: raised, 30 high, at least 90 wide.
ButtonStyle cashBankButton();
// The master-data and layout maintenance screens: raised, 30 high, at least 84 wide.
ButtonStyle masterButton();
// The month-end screens (posting, the checks, year-end): flat, 90 x 30.
ButtonStyle monthEndButton();
// The journal voucher: raised, 80 x 28 (widened() for the longer captions).
ButtonStyle journalButton();
// The print button of the report screens: raised, MS Sans Serif 8.25, at least 28 high.
ButtonStyle reportPrintButton();

// The title font of the banners and bands: Times New Roman bold italic at the given size.
QFont titleFont(qreal points);

// The banner sizes of the families that share one (points).
inline constexpr qreal voucherBannerPoints = 20;   // cash/bank voucher, voucher list
inline constexpr qreal masterBannerPoints = 20;    // master-data screens

// The picture band across the top with `title` at its right end in titleFont(points); the
// title keeps its own colour.
QWidget *banner(QLabel *title, qreal points, QWidget *parent);
// The same band with the title in white.
QWidget *whiteTitleBanner(QLabel *title, qreal points, QWidget *parent);
// The same band with a white title label named "title" that reads `text`.
QWidget *banner(const QString &text, qreal points, QWidget *parent);

// The grey band across the top of a month-end screen: its title ("title") in white
// titleFont(14.25), right-aligned.
QLabel *greyBand(const QString &text, QWidget *parent);
// The shape of the month-end screens: the grey band titled `title` across the top, `content`
// under it and the screen's one button centred below; the screen keeps the size this gives it.
void layOutMonthEnd(QWidget &screen, const QString &title, QWidget *content, QWidget *button);
// The whole of a listing screen of fixed size: the banner, the choices below it and the
// print button across the bottom.
void layOutListing(QWidget *screen, QWidget *banner, QLayout *choices, QWidget *printButton);
// A centred title ("title") in titleFont(14.25) and the given colour.
QLabel *titleLabel(const QString &text, const QColor &color, QWidget *parent);
// A centred progress label in MS Sans Serif 12.
QLabel *progressLabel(const QString &objectName, const QString &text, QWidget *parent);

// What a user reads of a label or a box's title: without the access-key mark, the blanks
// around it and a closing colon ("&Kode :" reads "Kode").
QString readOutLabel(const QString &text);
// The label `text` beside `field`: the field is its buddy, so Alt and the label's marked
// letter reach the field, and a screen reader names the field by the label as it reads.
QLabel *fieldLabel(const QString &text, QWidget *field, QWidget *parent);
// A group box titled `title`, named by its own title: Qt names a box inside another by the
// outer box's title.
QGroupBox *groupBox(const QString &title, QWidget *parent);

// A named one-line text box. The user types or pastes at most `length` characters into it
// (0: no limit) and no control character; a value the program puts in is shown and given
// back whole, however long (TextBoxValidator).
QLineEdit *textBox(const QString &name, int length, QWidget *parent);
// A display-only box: disabled, light green.
void makeDisplayOnly(QLineEdit *box);
// A date box (dd/MM/yyyy) that only shows its date: it takes no input and no focus.
QDateEdit *shownDateBox(const QString &objectName, const QDate &date, QWidget *parent);

// The key codes the key filters see (KeyPressFilter's form: a typed character's code in, the
// code the field receives out, 0 for none).
inline constexpr int backspaceKey = 8;
inline constexpr int enterKey = 13;

// A digit 0-9.
bool isDigit(int code);
// The character upper-cased where it has a capital form.
int upperCased(int code);
// The filter of the fields that take digits only: digits and Backspace pass; Enter runs
// `onEnter` (moving on to the next field) and gives 0; any other key gives 0 (KeyPressFilter
// beeps for a refused character).
int digitsOnly(int code, void (*onEnter)());
// The filter of a field that takes one of a few letters ("DC" for debit or credit): those
// letters pass upper-cased, typed in either case; Backspace, Escape and the control
// combinations pass; Enter runs `onEnter` and gives 0; any other key gives 0.
int lettersOnly(int code, QStringView letters, void (*onEnter)());

} // namespace screenparts
