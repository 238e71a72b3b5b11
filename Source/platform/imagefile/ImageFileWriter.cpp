/*
 * Turns a page picture into the bytes of an image file and, as a separate step, puts finished byte
 * arrays on disk. Encoding first decides whether the picture keeps its alpha or is flattened on
 * white, then sends GIF to giflib and the other formats to QImageWriter; an empty result marks
 * failure. Writing takes contents that are already encoded, so a whole job can be encoded before a
 * target file is touched. No state is kept between calls.
 */
#include "platform/imagefile/ImageFileWriter.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>

#include <gif_lib.h>

#include <cstring>
#include <memory>

namespace plat::imagefile {

namespace {

// RGB32 has no alpha, so transparent pixels must be blended here. The fill comes before the
// drawing because a new QImage starts with undefined pixels.
QImage ImageFileWriter_OnWhite(const QImage &AImage)
{
    QImage out(AImage.size(), QImage::Format_RGB32);
    // A new image does not take over the source's resolution, so it is copied for the formats that
    // store one.
    out.setDotsPerMeterX(AImage.dotsPerMeterX());
    out.setDotsPerMeterY(AImage.dotsPerMeterY());
    out.fill(Qt::white);
    QPainter p(&out);
    p.drawImage(0, 0, AImage);
    p.end();
    return out;
}

int ImageFileWriter_GifOutput(GifFileType *AGif, const GifByteType *AData, int ALength)
{
    // UserData is the byte array handed to EGifOpen. Giflib takes a returned count other than
    // ALength as a failed write.
    auto *bytes = static_cast<QByteArray *>(AGif->UserData);
    bytes->append(reinterpret_cast<const char *>(AData), ALength);
    return ALength;
}

QByteArray ImageFileWriter_EncodeGif(const QImage &AImage)
{
    // Qt's own 8-bit palette; GIF keeps no resolution.
    const QImage indexed = AImage.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
    if (indexed.isNull())
        return {};
    QList<QRgb> table = indexed.colorTable();
    // A GIF palette has a power-of-two size from 2 to 256 entries.
    int bits = 1;
    // Finds the smallest bit depth that holds the palette. With 5 colours, 2 and 4 are too few, so
    // bits ends at 3 and the table is padded with black to 8 entries. The padding matters because
    // GifMakeMapObject refuses a count that is not a power of two.
    while ((1 << bits) < table.size() && bits < 8)
        ++bits;
    while (table.size() < (1 << bits))
        table.append(qRgb(0, 0, 0));
    std::vector<GifColorType> colors(size_t(1) << bits);
    for (size_t i = 0; i < colors.size(); ++i) {
        colors[i].Red = GifByteType(qRed(table[qsizetype(i)]));
        colors[i].Green = GifByteType(qGreen(table[qsizetype(i)]));
        colors[i].Blue = GifByteType(qBlue(table[qsizetype(i)]));
    }
    QByteArray bytes;
    int error = 0;
    GifFileType *gif = EGifOpen(&bytes, ImageFileWriter_GifOutput, &error);
    if (!gif)
        return {};
    ColorMapObject *map = GifMakeMapObject(int(colors.size()), colors.data());
    // Giflib wants the screen descriptor, then the image descriptor, then the lines. The null
    // palette makes the image use the global one.
    bool ok = map && EGifPutScreenDesc(gif, indexed.width(), indexed.height(), bits, 0, map) == GIF_OK &&
              EGifPutImageDesc(gif, 0, 0, indexed.width(), indexed.height(), false, nullptr) == GIF_OK;
    std::vector<GifPixelType> line(size_t(indexed.width()));
    for (int y = 0; ok && y < indexed.height(); ++y) {
        // A QImage scan line is padded to a multiple of 4 bytes, so only the width is copied: 5 of
        // 8 bytes for a picture 5 pixels wide. The copy also gives EGifPutLine the writable buffer
        // it asks for.
        std::memcpy(line.data(), indexed.constScanLine(y), line.size());
        ok = EGifPutLine(gif, line.data(), indexed.width()) == GIF_OK;
    }
    // Giflib made its own copy of the map for the screen descriptor, so this one is still ours to
    // free.
    if (map)
        GifFreeMapObject(map);
    // Closing is needed after a failure too, as it releases the encoder. It also writes the GIF
    // trailer, so an error here spoils the result.
    if (EGifCloseFile(gif, &error) != GIF_OK)
        ok = false;
    return ok ? bytes : QByteArray();
}

} // namespace

bool ImageFileFormat_FromExtension(const QString &AExt, ImageFileFormat &AFormat)
{
    const QString ext = AExt.toLower();
    if (ext == u"png")
        AFormat = ImageFileFormat::Png;
    else if (ext == u"gif")
        AFormat = ImageFileFormat::Gif;
    else if (ext == u"jpg" || ext == u"jpeg")
        AFormat = ImageFileFormat::Jpeg;
    else if (ext == u"bmp")
        AFormat = ImageFileFormat::Bmp;
    else if (ext == u"tif" || ext == u"tiff")
        AFormat = ImageFileFormat::Tiff;
    else
        return false;
    // An unknown extension has returned above with AFormat unchanged.
    return true;
}

QString ImageFile_PageFileName(const QString &AFileName, int APageIndex)
{
    if (APageIndex <= 0)
        return AFileName;
    const QFileInfo info(AFileName);
    const QString suffix = info.suffix();
    // Only the last suffix counts, and dots in directory names do not: index 2 turns "scan.tar.gz"
    // into "scan.tar_3.gz", and index 1 turns "a.b/page" into "a.b/page_2".
    const QString stem = suffix.isEmpty() ? AFileName : AFileName.left(AFileName.size() - suffix.size() - 1);
    return stem + QStringLiteral("_%1").arg(APageIndex + 1) + (suffix.isEmpty() ? QString() : u'.' + suffix);
}

QByteArray ImageFile_Encode(const QImage &AImage, ImageFileFormat AFormat, bool bTransparent)
{
    if (AImage.isNull())
        return {};
    const QImage page = bTransparent && AFormat == ImageFileFormat::Png ? AImage : ImageFileWriter_OnWhite(AImage);
    if (AFormat == ImageFileFormat::Gif)
        return ImageFileWriter_EncodeGif(page);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const char *format = "png";
    switch (AFormat) {
    case ImageFileFormat::Jpeg: format = "jpeg"; break;
    case ImageFileFormat::Bmp: format = "bmp"; break;
    case ImageFileFormat::Tiff: format = "tiff"; break;
    default: break;
    }
    QImageWriter writer(&buffer, format);
    if (AFormat == ImageFileFormat::Jpeg)
        writer.setQuality(90);
    // Also fails when Qt has no writer for the format, such as TIFF without its plugin. Bytes
    // already produced are dropped, so a caller never gets half a file.
    if (!writer.write(page))
        return {};
    return bytes;
}

bool ImageFile_WriteAll(const std::vector<std::pair<QString, QByteArray>> &AFiles, QString &AFailedName)
{
    AFailedName.clear();
    std::vector<std::unique_ptr<QSaveFile>> files;
    for (const auto &[name, bytes] : AFiles) {
        auto file = std::make_unique<QSaveFile>(name);
        // QSaveFile writes to a temporary file, so the targets are still untouched here. A short
        // write counts as a failure, and the files prepared so far are cancelled with this one.
        if (!file->open(QIODevice::WriteOnly) || file->write(bytes) != bytes.size()) {
            AFailedName = name;
            for (auto &f : files)
                f->cancelWriting();
            file->cancelWriting();
            return false;
        }
        files.push_back(std::move(file));
    }
    bool ok = true;
    // files[i] matches AFiles[i], since the loop above pushed one file per entry or returned.
    // After a failed commit the remaining files are still committed, and AFailedName keeps the
    // first failure.
    for (size_t i = 0; i < files.size(); ++i)
        if (!files[i]->commit() && ok) {
            ok = false;
            AFailedName = AFiles[i].first;
        }
    return ok;
}

} // namespace plat::imagefile
