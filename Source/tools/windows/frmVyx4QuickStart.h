// The quick-start window ("快速入门"): a one-page picture guide in a scrollable pane, on
// top and modeless; at most one exists at a time. Closing frees it; hidden, it posts
// WM_USER+399 to the dialog host's message target.
#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;
class QScrollArea;
class QTabWidget;

class TFormVyx4QuickStart : public QWidget
{
public:
    static constexpr int ClientWidth = 732;
    static constexpr int ClientHeight = 687;

    explicit TFormVyx4QuickStart(QWidget *AParent = nullptr);

    QTabWidget *PageControl1 = nullptr;
    QScrollArea *ScrollBox1 = nullptr;
    QLabel *Image5 = nullptr;
    QPushButton *btnPrevPage = nullptr;
    QPushButton *btnNextPage = nullptr;

    void btnNextPageClick();
    void btnPrevPageClick();

protected:
    void hideEvent(QHideEvent *AEvent) override;
};

// The picture the guide shows (a Qt resource path by default); returns the one it
// replaces. A picture that cannot be read leaves the pane empty.
QString QuickStart_SetPictureFileName(const QString &AFileName);

// The window exists and is showing.
bool QuickStart_IsShowing();
// Unless it is showing: a new window, without owner, shown.
void QuickStart_Show();
// Frees the window there is.
void QuickStart_Free();
// The window there is; nullptr when none.
TFormVyx4QuickStart *QuickStartForm();
