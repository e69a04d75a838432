/*
 * Runs a folder-only dialog through the UI seam and turns the accepted choice into a path with the
 * platform's separators.
 */
#include "platform/ui/clsdlg.h"

#include <QDir>
#include <QFileDialog>

#include "platform/ui/messageseam.h"

QString clsDlg::Folder(QWidget *owner)
{
    QFileDialog dialog(owner, QStringLiteral("Pilih lokasi foldernya"));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    if (ui::execDialog(dialog) != QDialog::Accepted)
        return QString();
    const QStringList chosen = dialog.selectedFiles();
    // An accepted dialog with nothing selected also gives the empty text.
    if (chosen.isEmpty())
        return QString();
    return QDir::toNativeSeparators(chosen.constFirst());
}
