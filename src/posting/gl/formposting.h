#pragma once

#include <QWidget>
#include <optional>

#include "posting/gl/glaccountcheck.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QStackedWidget;
class SorvelButton;

// General-ledger posting of the working month (POSTING > POSTING): the signed-in user types
// their password again, the account check fills ERROR, and when it finds no offending line
// every posting account's movement of the month is written into GM0 and the screen closes.
// The check and the posting are one transaction each; a failure changes nothing and leaves
// the screen in password entry.
class formPOSTING : public QWidget
{
public:
    explicit formPOSTING(QWidget *parent = nullptr);

    QLabel *lbl_password = nullptr;
    QLineEdit *txt_password = nullptr;
    QLabel *lbl_proses = nullptr;
    QProgressBar *PrB_proses = nullptr;
    SorvelButton *btn_proses = nullptr;

    // The account check into ERROR, with the counts message; true when it found offending
    // lines.
    bool cekERROR();
    // Posts the month the last check passed, says so and closes the screen.
    void updateCY();

private:
    void buildLayout();
    void proses();
    bool passwordMatches() const;
    void showProcessing(bool processing);
    void setProgress(int percent);

    QStackedWidget *m_state = nullptr;
    std::optional<GlAccountCheck> m_check;
};
