// A word-processor document written by the program itself (Office Open XML, ".docx"):
// paragraphs of text, page breaks and pictures, in one section of a paper size without
// margins. Saved as a zip through libzip, beside the file and then put in its place.
#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace plat::office {

class DocxWriter
{
public:
    // The paper of the document (mm). Default A4.
    void SetPageSize(float AWidthMm, float AHeightMm);
    // Text at the end of the current paragraph.
    void AddText(const QString &AText);
    // Ends the current paragraph.
    void LineFeed();
    // A page break at the end of the current paragraph.
    void AddPageBreak();
    // A PNG picture at the end of the current paragraph, shown AWidthMm x AHeightMm.
    void AddPicture(const QByteArray &APng, float AWidthMm, float AHeightMm);
    void Clear();

    // The pictures added so far.
    int PictureCount() const { return int(FPictures.size()); }
    // The document's main part (word/document.xml) as it will be saved.
    QByteArray DocumentXml() const;

    // False with AError set when the file cannot be written; an earlier file then stays.
    bool Save(const QString &AFileName, QString &AError) const;

private:
    struct Picture
    {
        QByteArray Png;
        float Width = 0.0f;
        float Height = 0.0f;
    };
    float FPageWidth = 210.0f;
    float FPageHeight = 297.0f;
    QByteArray FBody;      // the finished paragraphs
    QByteArray FParagraph; // the runs of the current one
    std::vector<Picture> FPictures;
};

} // namespace plat::office
