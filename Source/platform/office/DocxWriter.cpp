/*
 * Builds a .docx in memory as strings of WordprocessingML and writes it out as a zip. Text, page
 * breaks and pictures become runs in FParagraph; LineFeed wraps these in a paragraph and moves
 * them to FBody, and DocumentXml joins both with the page size. Picture bytes wait in FPictures,
 * and a picture's position there gives the number that ties its markup to its relationship and its
 * media file. Save is const, so the same content can be saved again or extended afterwards; only
 * Clear empties it.
 */
#include "platform/office/DocxWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace plat::office {

namespace {

// Escapes &, <, > and the double quote, so that text holding markup characters cannot break the
// XML around it.
QByteArray DocxWriter_Escape(const QString &AText)
{
    return AText.toHtmlEscaped().toUtf8();
}

// DrawingML measures in EMU, 36000 to the millimetre: a width of 210 mm gives 7560000.
long long DocxWriter_Emu(float AMm)
{
    return std::llround(double(AMm) * 36000.0);
}

// Page sizes are in twentieths of a point, 1440 to the inch: 210 mm / 25.4 * 1440 = 11905.5,
// rounded to 11906.
long long DocxWriter_Twips(float AMm)
{
    return std::llround(double(AMm) / 25.4 * 1440.0);
}

// The png default covers each picture part by its extension, so adding pictures needs no change
// here.
const char *const DocxWriter_ContentTypes =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
    "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
    "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
    "<Default Extension=\"png\" ContentType=\"image/png\"/>"
    "<Override PartName=\"/word/document.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
    "</Types>";

const char *const DocxWriter_PackageRels =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
    "Target=\"word/document.xml\"/></Relationships>";

// Adds a copy of ABytes under AName; false when libzip refuses.
bool DocxWriter_AddEntry(zip_t *AZip, const char *AName, const QByteArray &ABytes)
{
    // At least one byte is requested, because malloc(0) may return nullptr, which would look like
    // a failure for an empty entry.
    void *copy = std::malloc(size_t(std::max<qsizetype>(ABytes.size(), 1)));
    if (!copy)
        return false;
    std::memcpy(copy, ABytes.constData(), size_t(ABytes.size()));
    // The last argument hands the buffer to libzip, which releases it with free, hence malloc
    // above. The copy is needed because libzip reads the data only at zip_close, when a caller's
    // temporary such as DocumentXml() is long gone.
    zip_source_t *source = zip_source_buffer(AZip, copy, zip_uint64_t(ABytes.size()), 1);
    if (!source) {
        std::free(copy);
        return false;
    }
    if (zip_file_add(AZip, AName, source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
        // A failed add leaves the source with us; freeing it frees the copy too. After a
        // successful add the archive owns both.
        zip_source_free(source);
        return false;
    }
    return true;
}

} // namespace

void DocxWriter::SetPageSize(float AWidthMm, float AHeightMm)
{
    FPageWidth = AWidthMm;
    FPageHeight = AHeightMm;
}

void DocxWriter::AddText(const QString &AText)
{
    FParagraph += "<w:r><w:t xml:space=\"preserve\">" + DocxWriter_Escape(AText) + "</w:t></w:r>";
}

void DocxWriter::LineFeed()
{
    // With no runs collected this still writes an empty paragraph, which shows as a blank line.
    FBody += "<w:p>" + FParagraph + "</w:p>";
    FParagraph.clear();
}

void DocxWriter::AddPageBreak()
{
    FParagraph += "<w:r><w:br w:type=\"page\"/></w:r>";
}

void DocxWriter::AddPicture(const QByteArray &APng, float AWidthMm, float AHeightMm)
{
    FPictures.push_back({APng, AWidthMm, AHeightMm});
    // Counted after the push, so the first picture is number 1. Save derives the same number from
    // the index when it names rIdImage1 and image1.png; the two must stay in step.
    const int n = int(FPictures.size());
    const QByteArray id = QByteArray::number(n);
    const QByteArray cx = QByteArray::number(DocxWriter_Emu(AWidthMm));
    const QByteArray cy = QByteArray::number(DocxWriter_Emu(AHeightMm));
    // The size appears twice, as the inline's extent and as the shape's own, and both must agree.
    // The r: and wp: prefixes are declared on the root element in DocumentXml, while a: and pic:
    // are declared here.
    FParagraph += "<w:r><w:drawing><wp:inline distT=\"0\" distB=\"0\" distL=\"0\" distR=\"0\">"
                  "<wp:extent cx=\"" + cx + "\" cy=\"" + cy + "\"/>"
                  "<wp:docPr id=\"" + id + "\" name=\"Page " + id + "\"/>"
                  "<a:graphic xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\">"
                  "<a:graphicData uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\">"
                  "<pic:pic xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\">"
                  "<pic:nvPicPr><pic:cNvPr id=\"" + id + "\" name=\"image" + id + ".png\"/><pic:cNvPicPr/></pic:nvPicPr>"
                  "<pic:blipFill><a:blip r:embed=\"rIdImage" + id + "\"/><a:stretch><a:fillRect/></a:stretch></pic:blipFill>"
                  "<pic:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"" + cx + "\" cy=\"" + cy + "\"/></a:xfrm>"
                  "<a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></pic:spPr>"
                  "</pic:pic></a:graphicData></a:graphic></wp:inline></w:drawing></w:r>";
}

void DocxWriter::Clear()
{
    // The page size is kept.
    FBody.clear();
    FParagraph.clear();
    FPictures.clear();
}

QByteArray DocxWriter::DocumentXml() const
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                     "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
                     "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
                     "xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\"><w:body>";
    xml += FBody;
    // A paragraph not yet ended by LineFeed is closed in the output only, so further runs can
    // still join it.
    if (!FParagraph.isEmpty())
        xml += "<w:p>" + FParagraph + "</w:p>";
    // The section's properties must be the last element of the body.
    xml += "<w:sectPr><w:pgSz w:w=\"" + QByteArray::number(DocxWriter_Twips(FPageWidth)) + "\" w:h=\"" +
           QByteArray::number(DocxWriter_Twips(FPageHeight)) +
           "\"/><w:pgMar w:top=\"0\" w:right=\"0\" w:bottom=\"0\" w:left=\"0\" w:header=\"0\" w:footer=\"0\" "
           "w:gutter=\"0\"/></w:sectPr></w:body></w:document>";
    return xml;
}

bool DocxWriter::Save(const QString &AFileName, QString &AError) const
{
    AError.clear();
    const QFileInfo target(AFileName);
    if (!target.dir().exists()) {
        AError = QStringLiteral("the folder does not exist: ") + target.absolutePath();
        return false;
    }
    // A name of our own beside the file, renamed over it only when the zip is whole.
    QString temp;
    {
        // Creating the file reserves a unique name in the target's own folder, which keeps the
        // later rename within one file system. With auto-removal off, the file outlives the probe.
        QTemporaryFile probe(target.absoluteFilePath() + QStringLiteral(".XXXXXX"));
        probe.setAutoRemove(false);
        if (!probe.open()) {
            AError = probe.errorString();
            return false;
        }
        temp = probe.fileName();
    }
    int error = 0;
    // The probe has left an empty file under this name, so it is truncated rather than read as an
    // archive.
    zip_t *zip = zip_open(QFile::encodeName(temp).constData(), ZIP_TRUNCATE | ZIP_CREATE, &error);
    if (!zip) {
        QFile::remove(temp);
        AError = QStringLiteral("cannot create the zip (libzip error %1)").arg(error);
        return false;
    }
    QByteArray rels = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    // The chain stops at the first entry that fails, and the loop below checks ok as well.
    bool ok = DocxWriter_AddEntry(zip, "[Content_Types].xml", DocxWriter_ContentTypes) &&
              DocxWriter_AddEntry(zip, "_rels/.rels", DocxWriter_PackageRels) &&
              DocxWriter_AddEntry(zip, "word/document.xml", DocumentXml());
    for (size_t i = 0; ok && i < FPictures.size(); ++i) {
        const QByteArray n = QByteArray::number(qulonglong(i + 1));
        ok = DocxWriter_AddEntry(zip, ("word/media/image" + n + ".png").constData(), FPictures[i].Png);
        rels += "<Relationship Id=\"rIdImage" + n +
                "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/image\" "
                "Target=\"media/image" + n + ".png\"/>";
    }
    rels += "</Relationships>";
    ok = ok && DocxWriter_AddEntry(zip, "word/_rels/document.xml.rels", rels);
    if (!ok) {
        // The message belongs to the archive, so it is copied before zip_discard frees it.
        AError = QString::fromUtf8(zip_strerror(zip));
        zip_discard(zip);
        QFile::remove(temp);
        return false;
    }
    // The entries are actually written here, so a full disk shows up at this point. A failed close
    // leaves the archive open, and it still has to be discarded.
    if (zip_close(zip) != 0) {
        AError = QString::fromUtf8(zip_strerror(zip));
        zip_discard(zip);
        QFile::remove(temp);
        return false;
    }
    // The temporary name is private (owner only); the document gets the permissions of the
    // file it replaces, or those every other file the program writes gets: all that the
    // umask allows.
    mode_t mode = 0;
    struct stat old {};
    if (::stat(QFile::encodeName(target.absoluteFilePath()).constData(), &old) == 0)
        mode = old.st_mode & 07777;
    else {
        // The umask can only be read by setting it, so it is put back at once. A mask of 022 gives
        // mode 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    (void)::chmod(QFile::encodeName(temp).constData(), mode);
    // rename replaces an existing file in one step; if it fails, the earlier document is
    // untouched.
    if (std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(target.absoluteFilePath()).constData()) != 0) {
        AError = QStringLiteral("cannot replace ") + AFileName;
        QFile::remove(temp);
        return false;
    }
    return true;
}

} // namespace plat::office
