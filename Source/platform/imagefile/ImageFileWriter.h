// Page pictures to image files: the formats of the image export, each page's file name,
// and files written so that a job that fails leaves the earlier files as they were.
// PNG, JPEG and BMP by Qt, TIFF by Qt's image format plugins, GIF by giflib from Qt's
// 8-bit palette. The resolution is stored where the format can keep it.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <utility>
#include <vector>

namespace plat::imagefile {

enum class ImageFileFormat { Png, Gif, Jpeg, Bmp, Tiff };

// The format of an extension (no dot, any case): "png", "gif", "jpg"/"jpeg", "bmp",
// "tif"/"tiff". False for any other.
bool ImageFileFormat_FromExtension(const QString &AExt, ImageFileFormat &AFormat);

// The file of page APageIndex (0-based): the first takes AFileName, page n >= 2 gets "_n"
// before the extension ("a/b.png" -> "a/b_2.png").
QString ImageFile_PageFileName(const QString &AFileName, int APageIndex);

// The picture encoded in the format; empty when it cannot be. bTransparent keeps the
// alpha channel (PNG); every other page is laid on white.
QByteArray ImageFile_Encode(const QImage &AImage, ImageFileFormat AFormat, bool bTransparent);

// Writes every (file name, contents): each through a temporary file beside it, all renamed
// into place only when every one was written. False, with no file changed where it can be
// helped, when one cannot be written; AFailedName is then the file that failed.
bool ImageFile_WriteAll(const std::vector<std::pair<QString, QByteArray>> &AFiles, QString &AFailedName);

} // namespace plat::imagefile
