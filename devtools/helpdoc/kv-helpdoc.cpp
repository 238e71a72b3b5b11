// kv-helpdoc SOURCE.txt OUT.pdf --root DIR [--pictures DIR]
//
// Typesets one help document of the Help menu from its source text into A4 pages, with
// pictures the program draws as it runs: score pages as the printer draws them, windows
// as the program shows them. The source (UTF-8, one paragraph a line):
//   # 标题                         the document's title (its first line)
//   ## 小节                         a section heading
//   - 条目                          an item of a list
//   @score FILE [page=N] [from=F] [to=F] [width=F] 说明    a band of a score page: FILE
//                                   relative to DIR, page N (from 1), the band from F to F
//                                   of the page's height (moved to the nearest gap
//                                   between systems), trimmed of its white margins,
//                                   F of the text's width wide; the rest is the caption
//   @window NAME [width=F] 说明     a window drawn by kv-dialogshot's sample NAME
//   @newpage                        the next line starts a new page
//   // …                            a remark, not printed
//   any other line                  a paragraph; **…** is bold, 【…】 a key, 「…」 a menu path
// With --pictures every picture is also written there as a PNG (to look at).
// Exit codes: 0 done, 1 bad arguments, a source that cannot be read, a picture that cannot
// be drawn (an unknown sample, a score that does not compile) or a PDF that cannot be
// written; the line at fault is named.
#include "dialogshot/KvDialogShot.h"
#include "model/KvPageRender.h"

#include "core/KvProcessState.h"
#include "core/KvTextFile.h"
#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "notation/Vyx4.ABC.Buffer.h"
#include "playback/Vyx4.Buffer.SimpleBuffer.Playback.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>

namespace {

// An A4 page with 20 mm margins in points: a text column 170 mm wide.
constexpr double HelpDoc_PageWidthPt = 595.276;
constexpr double HelpDoc_PageHeightPt = 841.89;
constexpr double HelpDoc_MarginPt = 20.0 / 25.4 * 72.0;
constexpr double HelpDoc_FooterPt = 8.0 / 25.4 * 72.0;
constexpr double HelpDoc_TextWidthPt = HelpDoc_PageWidthPt - 2 * HelpDoc_MarginPt;
// The height at a page's foot that the page's clip leaves out (points).
constexpr double HelpDoc_PageFootGapPt = 1.5;
// The height at a page's head in which a line must reach below to be this page's (points):
// less than the smallest line, more than the leading a line of the page before reaches in with.
constexpr double HelpDoc_PageTopSkipPt = 5.0;
// The writer's resolution: the text is laid out in its dots.
constexpr int HelpDoc_Dpi = 300;
constexpr double HelpDoc_DotsPerPt = HelpDoc_Dpi / 72.0;
constexpr double HelpDoc_CssPxPerPt = 96.0 / 72.0;
// Score pages are drawn at this resolution before their band is cut out: at a full text
// width the music prints at about 250 dots per inch.
constexpr float HelpDoc_ScoreDpi = 200.0f;
// A window's screen pixel is shown this wide (points), as a 96 dpi screen shows it, and
// never wider than the text.
constexpr double HelpDoc_WindowPixelPt = 72.0 / 96.0;

// The text's font: Latin letters and digits from a Latin face, the rest from the CJK face.
// The CJK face shapes Latin runs (without a Chinese language) with digits of its own that
// no character maps to, so a PDF's text would lose every digit after a letter ("Ctrl+F1"
// read back, and searched, as "Ctrl+F").
QFont HelpDoc_Font(double APointSize)
{
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Noto Sans CJK SC")});
    font.setPointSizeF(APointSize);
    return font;
}

struct THelpDocError
{
    QString Text;
};

[[noreturn]] void HelpDoc_Fail(int ALine, const QString &AWhy)
{
    throw THelpDocError{QStringLiteral("line %1: %2").arg(ALine).arg(AWhy)};
}

// Options of a picture line: "key=value" words first, then the caption.
struct THelpDocPictureLine
{
    QString Target;
    std::map<QString, QString> Options;
    QString Caption;
};

THelpDocPictureLine HelpDoc_ParsePicture(const QString &ARest)
{
    THelpDocPictureLine out;
    QStringList words = ARest.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (!words.isEmpty())
        out.Target = words.takeFirst();
    static const QRegularExpression option(QStringLiteral("^([a-z]+)=(\\S+)$"));
    while (!words.isEmpty()) {
        const auto m = option.match(words.first());
        if (!m.hasMatch())
            break;
        out.Options[m.captured(1)] = m.captured(2);
        words.removeFirst();
    }
    out.Caption = words.join(QLatin1Char(' '));
    return out;
}

double HelpDoc_Number(const THelpDocPictureLine &APicture, const QString &AKey, double ADefault, double AMin,
                      double AMax, int ALine)
{
    const auto it = APicture.Options.find(AKey);
    if (it == APicture.Options.end())
        return ADefault;
    bool ok = false;
    const double v = it->second.toDouble(&ok);
    if (!ok || !std::isfinite(v) || v < AMin || v > AMax)
        HelpDoc_Fail(ALine, QStringLiteral("%1 must be a number from %2 to %3").arg(AKey).arg(AMin).arg(AMax));
    return v;
}

// The smallest rectangle of ARect holding every pixel that is not white, with a small
// white border kept.
QRect HelpDoc_InkBounds(const QImage &AImage, const QRect &ARect)
{
    int left = ARect.right() + 1, right = ARect.left() - 1, top = ARect.bottom() + 1, bottom = ARect.top() - 1;
    for (int y = ARect.top(); y <= ARect.bottom(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(AImage.constScanLine(y));
        for (int x = ARect.left(); x <= ARect.right(); ++x) {
            if (qGray(line[x]) < 250) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (left > right)
        return QRect();
    const int border = int(HelpDoc_ScoreDpi / 10);
    return QRect(QPoint(left - border, top - border), QPoint(right + border, bottom + border)).intersected(ARect);
}

// The systems of a page, top down, as rows of a picture of the page at ADpi: each from the
// top of its highest line to the foot of its lowest (lyrics and attachments included). The
// lines of a braced group make one system.
std::vector<std::pair<int, int>> HelpDoc_SystemRows(const TVyx4SimpleBuffer &AModel, int32_t APage, float ADpi)
{
    std::vector<std::pair<int, int>> rows;
    const TQvRange lines = AModel.Page_GetLineIndexRange(APage);
    if (!AModel.Line_CheckIndex(lines))
        return rows;
    const auto toRow = [ADpi](float AMm) { return int(std::floor(double(AMm) / 25.4 * double(ADpi))); };
    for (int32_t first = lines.StartIndex; first <= lines.GetEndIndex();) {
        int32_t last = first;
        const TQvRange system = AModel.System_GetLineIndexRange(AModel.System_GetSystemLineIndexFromLineIndex(first));
        if (system.IsValid() && !system.IsEmpty() && system.Include(first))
            last = std::clamp(system.GetEndIndex(), first, lines.GetEndIndex());
        float top = 0.0f, bottom = 0.0f;
        bool bAny = false;
        for (int32_t l = first; l <= last; ++l) {
            const TrecVyx4LineInfoItem &line = AModel.LineInfoArray[size_t(l)];
            for (const TGPRectF &r : {line.Bounds.Black, line.Bounds.Layout}) {
                if (!(r.Height > 0.0f))
                    continue;
                top = bAny ? std::min(top, r.Y) : r.Y;
                bottom = bAny ? std::max(bottom, r.GetBottom()) : r.GetBottom();
                bAny = true;
            }
        }
        if (bAny)
            rows.emplace_back(toRow(top), toRow(bottom) + 1);
        first = last + 1;
    }
    return rows;
}

// The band [ATop, ABottom) of a page's rows moved off the systems it would cut: a system
// its top cuts is taken in whole, a system its foot cuts is left out (the band then ends
// halfway between it and the system above), unless the band holds nothing else — then it
// is taken in whole too.
std::pair<int, int> HelpDoc_SnapBand(int ATop, int ABottom, const std::vector<std::pair<int, int>> &ASystems)
{
    int top = ATop, bottom = ABottom;
    for (const auto &[from, to] : ASystems)
        if (from < top && top < to)
            top = from;
    for (size_t i = 0; i < ASystems.size(); ++i) {
        const auto &[from, to] = ASystems[i];
        if (!(from < bottom && bottom < to))
            continue;
        const bool bSystemAbove = i > 0 && ASystems[i - 1].second > top && ASystems[i - 1].first >= top;
        bottom = bSystemAbove ? (ASystems[i - 1].second + from) / 2 : to;
        break;
    }
    return {top, std::max(bottom, top + 1)};
}

// The page breaks a reader expects: a heading never ends a page (one whose next paragraph
// starts on the next page starts that page itself), and a paragraph that a page break
// cuts keeps at least two of its lines on either side (else the whole paragraph starts the
// next page), so that no page starts or ends with a lone line of a paragraph and the
// document never ends with a page of one line. Moving a block moves what follows, so the
// document is looked at again from the top after each move.
void HelpDoc_KeepTogether(QTextDocument &ADoc, double APageHeight)
{
    QAbstractTextDocumentLayout *layout = ADoc.documentLayout();
    const auto pageOf = [APageHeight](double AY) { return int(std::floor(AY / APageHeight)); };
    const auto breakBefore = [](const QTextBlock &ABlock) {
        QTextBlockFormat format;
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        QTextCursor(ABlock).mergeBlockFormat(format);
    };
    // Whether a page break cuts the block leaving a single line on one side.
    const auto cutsALoneLine = [&](const QTextBlock &ABlock) {
        const QTextLayout *lines = ABlock.layout();
        if (!lines || lines->lineCount() < 2)
            return false;
        const double top = layout->blockBoundingRect(ABlock).top();
        const int first = pageOf(top + lines->lineAt(0).y());
        int onFirst = 0;
        for (int i = 0; i < lines->lineCount(); ++i)
            onFirst += pageOf(top + lines->lineAt(i).y()) == first;
        const int rest = lines->lineCount() - onFirst;
        return rest > 0 && (onFirst == 1 || rest == 1) && lines->lineCount() * lines->lineAt(0).height() < APageHeight;
    };
    for (bool bMoved = true; bMoved;) {
        bMoved = false;
        for (QTextBlock block = ADoc.begin(); block.isValid() && !bMoved; block = block.next()) {
            const QTextBlockFormat format = block.blockFormat();
            if (format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
                continue;
            const QTextBlock next = block.next();
            if (format.headingLevel() != 0 && next.isValid() &&
                pageOf(layout->blockBoundingRect(block).top()) != pageOf(layout->blockBoundingRect(next).top())) {
                breakBefore(block);
                bMoved = true;
            } else if (cutsALoneLine(block)) {
                // The headings over the paragraph go with it.
                QTextBlock first = block;
                while (first.previous().isValid() && first.previous().blockFormat().headingLevel() != 0 &&
                       !(first.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore))
                    first = first.previous();
                breakBefore(first);
                bMoved = true;
            }
        }
    }
}

class THelpDocBuilder
{
public:
    THelpDocBuilder(QString ARoot, QString APictureDir) : FRoot(std::move(ARoot)), FPictureDir(std::move(APictureDir))
    {
    }

    void Read(const QString &ASource)
    {
        QString text;
        if (!KvReadTextFile(ASource, text))
            throw THelpDocError{QStringLiteral("cannot read %1").arg(ASource)};
        const QStringList lines = text.split(QLatin1Char('\n'));
        bool bInList = false;
        for (int i = 0; i < lines.size(); ++i) {
            const QString line = lines[i].trimmed();
            const int lineNo = i + 1;
            const bool bItem = line.startsWith(QStringLiteral("- "));
            if (bInList && !bItem) {
                FHtml += QStringLiteral("</ul>");
                bInList = false;
            }
            if (line.isEmpty() || line.startsWith(QStringLiteral("//")))
                continue;
            if (line.startsWith(QStringLiteral("## "))) {
                FHtml += QStringLiteral("<h2>%1</h2>").arg(Inline(line.mid(3)));
            } else if (line.startsWith(QStringLiteral("# "))) {
                if (!FTitle.isEmpty())
                    HelpDoc_Fail(lineNo, QStringLiteral("a second title"));
                FTitle = line.mid(2).trimmed();
                FHtml += QStringLiteral("<h1>%1</h1>").arg(Inline(FTitle));
            } else if (bItem) {
                if (!bInList)
                    FHtml += QStringLiteral("<ul>");
                bInList = true;
                FHtml += QStringLiteral("<li>%1</li>").arg(Inline(line.mid(2)));
            } else if (line == QStringLiteral("@newpage")) {
                FHtml += QStringLiteral("<p style=\"page-break-before: always\"></p>");
            } else if (line.startsWith(QStringLiteral("@score "))) {
                Score(HelpDoc_ParsePicture(line.mid(7)), lineNo);
            } else if (line.startsWith(QStringLiteral("@window "))) {
                Window(HelpDoc_ParsePicture(line.mid(8)), lineNo);
            } else if (line.startsWith(QLatin1Char('@'))) {
                HelpDoc_Fail(lineNo, QStringLiteral("unknown directive"));
            } else {
                FHtml += QStringLiteral("<p>%1</p>").arg(Inline(line));
            }
        }
        if (bInList)
            FHtml += QStringLiteral("</ul>");
        if (FTitle.isEmpty())
            throw THelpDocError{QStringLiteral("%1 has no title line (# …)").arg(ASource)};
    }

    void WritePdf(const QString &AOut)
    {
        QPdfWriter writer(AOut);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
        writer.setResolution(HelpDoc_Dpi);
        writer.setTitle(FTitle);
        writer.setCreator(QStringLiteral("Kelvora"));

        QTextDocument doc;
        doc.setDefaultFont(HelpDoc_Font(10.5));
        doc.setDocumentMargin(0);
        doc.setDefaultStyleSheet(QStringLiteral(
            "h1 { font-size: 20pt; font-weight: bold; color: #1f4e79; margin-bottom: 10pt; }"
            "h2 { font-size: 14pt; font-weight: bold; color: #1f4e79; margin-top: 14pt; margin-bottom: 6pt; }"
            "p { margin-top: 0pt; margin-bottom: 6pt; line-height: 135%; }"
            "li { margin-bottom: 3pt; line-height: 135%; }"
            "p.picture { margin-top: 6pt; margin-bottom: 2pt; line-height: 100%; }"
            "p.caption { font-size: 9pt; color: #555555; margin-bottom: 10pt; }"
            ".key { font-weight: bold; color: #7a3b00; }"
            ".menu { color: #1f4e79; }"));
        for (const auto &[name, image] : FImages)
            doc.addResource(QTextDocument::ImageResource, QUrl(name), QVariant(image));
        // Laid out on the writer itself, in its dots, with the fonts' own unhinted measures.
        doc.documentLayout()->setPaintDevice(&writer);
        const double u = HelpDoc_DotsPerPt;
        doc.setHtml(QStringLiteral("<html><body>") + FHtml + QStringLiteral("</body></html>"));
        const double textHeight = (HelpDoc_PageHeightPt - 2 * HelpDoc_MarginPt - HelpDoc_FooterPt) * u;
        const double textWidth = HelpDoc_TextWidthPt * u;
        doc.setPageSize(QSizeF(textWidth, textHeight));
        HelpDoc_KeepTogether(doc, textHeight);
        const int pages = doc.pageCount();

        QPainter p;
        if (!p.begin(&writer))
            throw THelpDocError{QStringLiteral("cannot write %1").arg(AOut)};
        const QFont footerFont = HelpDoc_Font(9);
        for (int page = 0; page < pages; ++page) {
            if (page > 0)
                writer.newPage();
            p.save();
            p.translate(HelpDoc_MarginPt * u, HelpDoc_MarginPt * u - page * textHeight);
            // What the next page starts with begins right at this page's foot, and viewers
            // round a clip out to whole pixels: the clip stops short of the foot, so no row
            // of a picture on the next page shows here. (A line that ends a page ends with
            // its own leading, and every paragraph with its margin.)
            const QRectF clip(0, page * textHeight, textWidth, textHeight - HelpDoc_PageFootGapPt * u);
            p.setClipRect(clip);
            // The layout draws every line its clip touches, and the last line of the page
            // before reaches into this one with its leading: hidden by the painter's clip,
            // its words would still be in this page's text (found twice by a search). The
            // lines this page starts with reach far below that.
            QAbstractTextDocumentLayout::PaintContext ctx;
            ctx.clip = clip.adjusted(0, HelpDoc_PageTopSkipPt * u, 0, 0);
            doc.documentLayout()->draw(&p, ctx);
            p.restore();
            // The footer: the document's title and the page number.
            p.save();
            p.setFont(footerFont);
            p.setPen(QColor(0x77, 0x77, 0x77));
            const QRectF footer(HelpDoc_MarginPt * u, (HelpDoc_PageHeightPt - HelpDoc_MarginPt) * u, textWidth,
                                HelpDoc_FooterPt * u);
            p.drawText(footer, Qt::AlignLeft | Qt::AlignBottom, FTitle);
            p.drawText(footer, Qt::AlignRight | Qt::AlignBottom,
                       QStringLiteral("第 %1 页 / 共 %2 页").arg(page + 1).arg(pages));
            p.restore();
        }
        if (!p.end())
            throw THelpDocError{QStringLiteral("cannot write %1").arg(AOut)};
    }

private:
    QString FRoot;
    QString FPictureDir;
    QString FTitle;
    QString FHtml;
    std::vector<std::pair<QString, QImage>> FImages;

    static QString Inline(const QString &AText)
    {
        QString s = AText.toHtmlEscaped();
        static const QRegularExpression bold(QStringLiteral("\\*\\*(.+?)\\*\\*"));
        static const QRegularExpression key(QStringLiteral("【([^】]+)】"));
        static const QRegularExpression menu(QStringLiteral("「([^」]+)」"));
        s.replace(bold, QStringLiteral("<b>\\1</b>"));
        s.replace(key, QStringLiteral("<span class=\"key\">【\\1】</span>"));
        s.replace(menu, QStringLiteral("<span class=\"menu\">「\\1」</span>"));
        return s;
    }

    // The picture placed in the text, AWidthPt wide, with its caption under it.
    void Place(const QImage &AImage, double AWidthPt, const QString &ACaption, int ALine)
    {
        if (AImage.isNull())
            HelpDoc_Fail(ALine, QStringLiteral("the picture is empty"));
        const QString name = QStringLiteral("picture:%1").arg(FImages.size() + 1);
        FImages.emplace_back(name, AImage);
        const double height = AWidthPt * AImage.height() / AImage.width();
        // An image's size is read in pixels of a 96 dpi screen and scaled to the writer's dots.
        FHtml += QStringLiteral("<p class=\"picture\" align=\"center\"><img src=\"%1\" width=\"%2\" height=\"%3\"></p>")
                     .arg(name)
                     .arg(AWidthPt * HelpDoc_CssPxPerPt, 0, 'f', 2)
                     .arg(height * HelpDoc_CssPxPerPt, 0, 'f', 2);
        if (!ACaption.isEmpty())
            FHtml += QStringLiteral("<p class=\"caption\" align=\"center\">%1</p>").arg(Inline(ACaption));
        if (!FPictureDir.isEmpty()) {
            const QString file = QDir(FPictureDir).filePath(QStringLiteral("picture-%1.png").arg(FImages.size(), 2, 10, QLatin1Char('0')));
            if (!AImage.save(file, "PNG"))
                HelpDoc_Fail(ALine, QStringLiteral("cannot write %1").arg(file));
        }
    }

    void Score(const THelpDocPictureLine &APicture, int ALine)
    {
        const int page = int(HelpDoc_Number(APicture, QStringLiteral("page"), 1, 1, 999, ALine));
        const double from = HelpDoc_Number(APicture, QStringLiteral("from"), 0, 0, 1, ALine);
        const double to = HelpDoc_Number(APicture, QStringLiteral("to"), 1, 0, 1, ALine);
        const double width = HelpDoc_Number(APicture, QStringLiteral("width"), 1, 0.1, 1, ALine);
        if (to <= from)
            HelpDoc_Fail(ALine, QStringLiteral("the band ends before it starts"));
        QString text;
        if (!KvReadTextFile(QDir(FRoot).filePath(APicture.Target), text))
            HelpDoc_Fail(ALine, QStringLiteral("cannot read %1").arg(APicture.Target));
        // As on paper, whatever a window drawn before left in the view status. (A compile
        // starts from the default options, so no score's options reach the next one.)
        KvPageRender_Prepare(false);
        QImage image;
        std::vector<std::pair<int, int>> systems;
        {
            TVyx4ABCBuffer buffer(text);
            TVyx4SimpleBuffer model(&buffer, nullptr, Playback_Compile);
            model.Highlight_Set(TrecVyx4Highlight());
            if (page > model.GetPagesCount())
                HelpDoc_Fail(ALine, QStringLiteral("%1 has %2 pages").arg(APicture.Target).arg(model.GetPagesCount()));
            image = KvPageRender_Page(model, page - 1, HelpDoc_ScoreDpi, false);
            systems = HelpDoc_SystemRows(model, page - 1, HelpDoc_ScoreDpi);
        }
        if (image.isNull())
            HelpDoc_Fail(ALine, QStringLiteral("the page cannot be drawn"));
        // A band cut through a system would show half its lines.
        const auto [top, bottom] = HelpDoc_SnapBand(int(from * image.height()), int(to * image.height()), systems);
        const QRect band(0, top, image.width(), bottom - top);
        const QRect ink = HelpDoc_InkBounds(image, band.intersected(image.rect()));
        if (ink.isEmpty())
            HelpDoc_Fail(ALine, QStringLiteral("the band of the page is blank"));
        const QImage cut = image.copy(ink);
        // As wide as the music is on paper, at most the asked part of the text width.
        const double naturalPt = cut.width() / double(HelpDoc_ScoreDpi) * 72.0;
        Place(cut, std::min(naturalPt, width * HelpDoc_TextWidthPt), APicture.Caption, ALine);
    }

    void Window(const THelpDocPictureLine &APicture, int ALine)
    {
        const double width = HelpDoc_Number(APicture, QStringLiteral("width"), 1, 0.1, 1, ALine);
        const TrecKvDialogShotSample *sample = KvDialogShot_Find(APicture.Target);
        if (!sample)
            HelpDoc_Fail(ALine, QStringLiteral("no window sample named %1").arg(APicture.Target));
        const QPixmap shot = KvDialogShot_Grab(*sample);
        if (shot.isNull())
            HelpDoc_Fail(ALine, QStringLiteral("the sample %1 made nothing").arg(APicture.Target));
        QImage image = shot.toImage();
        image.setDevicePixelRatio(1.0);
        const double naturalPt = image.width() * HelpDoc_WindowPixelPt;
        Place(image, std::min(naturalPt, width * HelpDoc_TextWidthPt), APicture.Caption, ALine);
    }
};

int HelpDoc_Usage(const char *AWhy)
{
    std::fprintf(stderr, "kv-helpdoc: %s\nusage: kv-helpdoc SOURCE.txt OUT.pdf --root DIR [--pictures DIR]\n", AWhy);
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Private program folder: no person's options change the pictures, none are written.
    QTemporaryDir home;
    if (qEnvironmentVariableIsEmpty("KELVORA_HOME"))
        qputenv("KELVORA_HOME", (home.path() + QLatin1Char('/')).toLocal8Bit());
    QApplication app(argc, argv);
    KvResetProcessState();

    QString source, out, root, pictures;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg == QStringLiteral("--root") || arg == QStringLiteral("--pictures")) {
            if (++i >= argc)
                return HelpDoc_Usage("an option lacks its folder");
            (arg == QStringLiteral("--root") ? root : pictures) = QString::fromLocal8Bit(argv[i]);
        } else if (arg.startsWith(QStringLiteral("--")))
            return HelpDoc_Usage("unknown option");
        else if (source.isEmpty())
            source = arg;
        else if (out.isEmpty())
            out = arg;
        else
            return HelpDoc_Usage("too many arguments");
    }
    if (source.isEmpty() || out.isEmpty() || root.isEmpty())
        return HelpDoc_Usage("a source, an output file and --root are needed");
    if (!pictures.isEmpty() && !QDir().mkpath(pictures))
        return HelpDoc_Usage("cannot make the pictures folder");
    if (!QDir().mkpath(QFileInfo(out).absolutePath()))
        return HelpDoc_Usage("cannot make the output folder");

    try {
        THelpDocBuilder builder(root, pictures);
        builder.Read(source);
        // Written beside and renamed: a build stopped halfway never leaves half a document.
        const QString part = out + QStringLiteral(".part");
        builder.WritePdf(part);
        QFile::remove(out);
        if (!QFile::rename(part, out)) {
            std::fprintf(stderr, "kv-helpdoc: cannot write %s\n", qPrintable(out));
            return 1;
        }
    } catch (const THelpDocError &e) {
        std::fprintf(stderr, "kv-helpdoc: %s: %s\n", qPrintable(source), qPrintable(e.Text));
        return 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "kv-helpdoc: %s: %s\n", qPrintable(source), e.what());
        return 1;
    }
    std::printf("%s\n", qPrintable(out));
    return 0;
}
