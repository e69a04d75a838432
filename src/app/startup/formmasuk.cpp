/*
 * Runs the branch-choice screen. It reads the branch list file, shows the names of its listed
 * lines in a drop-down list and preselects the default line. Leaving the list, or pressing Enter
 * on it, looks the shown name up in the file and copies that line's settings name and branch name
 * into AppState. OK accepts only while a branch is shown. done computes bERR2 on every close, so
 * OK, Esc or the window's close button all leave the flag that chooseBranch reads.
 */
#include "app/startup/formmasuk.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/appstate.h"
#include "data/settingsstore.h"
#include "platform/ui/fieldvalidation.h"
#include "platform/ui/messageseam.h"
#include "platform/ui/screenparts.h"
#include "platform/ui/whiteband.h"

formMASUK::formMASUK(QWidget *parent) : EntryDialog(Placement::UpperThird, parent)
{
    setObjectName(QStringLiteral("formMASUK"));
    setWindowTitle(QString());
    buildLayout();
    // Runs after buildLayout because it fills cboCABANG.
    loadBranches();
    // leaveBranchList always returns true: it never holds the focus, it only records the choice.
    FieldValidation::attach(cboCABANG, [this] { return leaveBranchList(); });
    connect(cmdOK, &QPushButton::clicked, this, &formMASUK::okClicked);
}

void formMASUK::buildLayout()
{
    QLabel *band = ui::whiteBand(QStringLiteral("KALMERA VURADOD INDONESIA"), this);

    cboCABANG = new QComboBox(this);
    cboCABANG->setObjectName(QStringLiteral("cboCABANG"));
    cboCABANG->setEditable(false);
    cboCABANG->setMinimumWidth(220);
    // A long name does not widen the window past the screen; the list shows it whole.
    cboCABANG->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Room for 30 characters is kept whatever the entries' lengths.
    cboCABANG->setMinimumContentsLength(30);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));

    auto *fields = new QGridLayout;
    fields->addWidget(screenparts::fieldLabel(QStringLiteral("Nama Cabang"), cboCABANG, this), 0, 0);
    fields->addWidget(new QLabel(QStringLiteral(":"), this), 0, 1);
    fields->addWidget(cboCABANG, 0, 2);
    fields->setContentsMargins(16, 12, 16, 4);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 12);
    layout->addWidget(band);
    layout->addLayout(fields);
    layout->addWidget(cmdOK, 0, Qt::AlignHCenter);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void formMASUK::loadBranches()
{
    settingsstore::narrowBranchList();
    m_branches = BranchList::read(settingsstore::branchListPath());
    // Cleared before any early return, so a file that fails to read leaves settingsApp empty and
    // done reports that no branch was chosen.
    appState().settingsApp.clear();
    if (!m_branches.error().isEmpty()) {
        ui::showMessage(m_branches.error());
        return;
    }
    // Refused lines are only reported; the remaining lines are still listed.
    if (!m_branches.refused().isEmpty())
        ui::showMessage(m_branches.refused());
    const QList<int> listed = m_branches.listedLines();
    for (int line : listed)
        cboCABANG->addItem(m_branches.name(line));
    cboCABANG->setCurrentIndex(listed.indexOf(m_branches.defaultLine()));
    bERR2 = true;
}

bool formMASUK::leaveBranchList()
{
    appState().settingsApp.clear();
    // When the same name appears on several lines, the last one wins, so its settings name is the
    // one stored.
    const int line = m_branches.lastLineNamed(cboCABANG->currentText());
    if (line >= 0) {
        appState().settingsApp = m_branches.key(line);
        appState().branchName = m_branches.name(line);
    }
    return true;
}

bool formMASUK::branchShown() const
{
    // Both checks are needed: a shown text with index -1, or an empty entry at a valid index, does
    // not count as a choice.
    return !cboCABANG->currentText().isEmpty() && cboCABANG->currentIndex() >= 0;
}

void formMASUK::okClicked()
{
    // Only a placeholder: accept ends in done, which sets bERR2 again.
    bERR2 = false;
    if (branchShown()) {
        accept();
        return;
    }
    ui::showMessage(QStringLiteral("Error, Nama Cabang harus dipilih ...!!"), ui::Icon::Information,
                    QStringLiteral("Info"));
}

// Enter on the list (its drop-down closed: an open one takes Enter to pick an entry) leaves
// it as Tab would, then presses OK.
void formMASUK::keyPressEvent(QKeyEvent *event)
{
    // Both the main Return key and the keypad Enter key count.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && cboCABANG->hasFocus()) {
        event->accept();
        if (leaveBranchList())
            okClicked();
        return;
    }
    // Every other key, and Enter on any other widget, keeps EntryDialog's handling.
    EntryDialog::keyPressEvent(event);
}

void formMASUK::done(int result)
{
    // QDialog's accept and reject both end in done, so this runs on every close. bERR2 is true
    // when no settings name was recorded or no branch is shown, e.g. after Esc with the list
    // empty.
    bERR2 = appState().settingsApp.isEmpty() || !branchShown();
    EntryDialog::done(result);
}
