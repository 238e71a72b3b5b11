// The quick-start window on a stand-in guide picture.
#include "KvDialogShot.h"

#include "tools/windows/frmVyx4QuickStart.h"

#include <QPainter>
#include <QTemporaryDir>

// Paints a guide page with a title and five framed steps, saves it as a PNG file and registers the
// file name before the quick-start window is built.
KV_DIALOGSHOT_SAMPLE(QuickStart, "TFormVyx4QuickStart", "the quick-start window on a stand-in guide picture")
{
    // Static, so the picture file outlasts this call and is removed when the program ends.
    static QTemporaryDir QuickStartSample_Dir;
    QImage picture(900, 800, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter p(&picture);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(28);
    p.setFont(font);
    p.drawText(QRect(0, 20, 900, 60), Qt::AlignCenter, QStringLiteral("Kelvora 快速入门"));
    // The painter holds its own copy of the font, so the new size takes effect only with the next
    // setFont.
    font.setPixelSize(18);
    p.setFont(font);
    const char *const steps[] = {"1. 新建文档：Ctrl+N", "2. 输入音符：数字键1-7", "3. 小节线：空格或竖线键",
                                 "4. 编辑模式：F1切换标准与扩展", "5. 播放：F10"};
    // Frames start 120 apart and are 90 high, which leaves gaps of 30; the last runs from 600 to
    // 690 and fits the height of 800.
    for (int i = 0; i < 5; ++i) {
        p.drawRect(60, 120 + i * 120, 780, 90);
        p.drawText(QRect(80, 120 + i * 120, 760, 90), Qt::AlignVCenter, QString::fromUtf8(steps[i]));
    }
    p.end();
    const QString file = QuickStartSample_Dir.filePath(QStringLiteral("quickstart.png"));
    picture.save(file);
    QuickStart_SetPictureFileName(file);
    return std::make_unique<TFormVyx4QuickStart>();
}
