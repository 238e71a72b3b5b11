// The controls the dialogs are built of, each named by its objectName so that tests find
// it. Handlers hang on signals that also fire when the program sets a value, so a direct
// set runs them as a user's change does; the TQvMyUtilsVCL setters block them.
//  - KvUpDown: the up/down pair beside a numeric field (OnClick(bUp)).
//  - KvRadioGroup: a captioned group of radio items in columns, with an index signal.
//  - KvColorBox: "Auto" (the page foreground colour), 16 standard and 4 extended colours.
//  - KvPictureBox: a fixed-size picture showing a QImage the dialog draws into.
#pragma once

#include "platform/gp/GpTypes.h"
#include "notation/Vyx4.ABC.Common.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QStringList>
#include <QWidget>

#include <functional>

class QAbstractButton;
class QLineEdit;
class QToolButton;

class KvUpDown : public QWidget
{
public:
    // A horizontal one shows the lower step as a left arrow before the upper as a right one.
    KvUpDown(const QString &AName, QWidget *AParent, Qt::Orientation AOrientation = Qt::Vertical);
    // Runs OnClick as a click on the upper (true) or lower half does.
    void Click(bool bUp);
    std::function<void(bool bUp)> OnClick;

private:
    QToolButton *FUp;
    QToolButton *FDown;
};

class KvRadioGroup : public QGroupBox
{
    Q_OBJECT
public:
    KvRadioGroup(const QString &AName, const QString &ACaption, QWidget *AParent);
    // Replaces the items, laid out in AColumns columns.
    void SetItems(const QStringList &AItems, int AColumns = 1);
    int Count() const;
    // -1 when no item is checked.
    int ItemIndex() const;
    // Checks the item (any other value unchecks all) and emits ItemIndexChanged when it
    // changes: the handlers run as for a click.
    void SetItemIndex(int AIndex);
    QButtonGroup *Buttons() const { return FButtons; }

signals:
    void ItemIndexChanged(int AIndex);

private:
    QButtonGroup *FButtons;
};

class KvColorBox : public QComboBox
{
public:
    KvColorBox(const QString &AName, QWidget *AParent);
    // Item 0 is "Auto"; the colours follow.
    static constexpr int AutoIndex = 0;
    // The colour of an item (opaque); item 0 gives the page foreground colour.
    TGPColor ItemColor(int AIndex) const;
    // "Auto" for bAuto, else the first colour item equal to AColor without its alpha, or
    // nothing. Without firing the handlers.
    void SetColorSilently(TGPColor AColor, bool bAuto);
    // "Auto" or nothing selected: the page foreground colour, automatic.
    void GetColor(TGPColor &AColor, bool &AbAuto) const;
};

class KvPictureBox : public QLabel
{
public:
    KvPictureBox(const QString &AName, int AWidth, int AHeight, QWidget *AParent);
    QImage Image; // white, of the box's pixel size
    // Shows what was drawn into Image.
    void Changed();
};

// A numeric field: label, line edit (kept as typed, so Check sees a non-number) and its
// up/down pair, placed at (ALeft, ATop) with the edit AEditWidth wide.
struct KvNumField
{
    QLabel *Label = nullptr;
    QLineEdit *Edit = nullptr;
    KvUpDown *UpDown = nullptr;
    void SetEnabled(bool AValue);
};
KvNumField KvMakeNumField(QWidget *AParent, const QString &AEditName, const QString &AUpDownName,
                          const QString &ACaption, int ALeft, int ATop, int ALabelWidth, int AEditWidth);

// The "占位" boxes: the sides of a symbol an attachment keeps clear of others, a check box
// a side (up, down, left, right), shown from and read into the set of sides.
void KvSetOcupyChecks(TVyx4AttachmentsOcupyTypes AOcupy, QAbstractButton *AUp, QAbstractButton *ADown,
                      QAbstractButton *ALeft, QAbstractButton *ARight);
TVyx4AttachmentsOcupyTypes KvGetOcupyChecks(const QAbstractButton *AUp, const QAbstractButton *ADown,
                                            const QAbstractButton *ALeft, const QAbstractButton *ARight);
