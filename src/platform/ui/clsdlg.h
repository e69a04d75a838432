#pragma once

#include <QString>

class QWidget;

// The folder browser: a folder dialog titled "Pilih lokasi foldernya" that offers folders
// only, shown through the UI seam.
class clsDlg
{
public:
    // The chosen folder's path, or the empty text when the user cancels.
    QString Folder(QWidget *owner);
};
