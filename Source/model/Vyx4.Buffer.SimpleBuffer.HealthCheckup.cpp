// The health checkup: the rules check's findings as a report in four sections (title,
// melody, lyrics, layout), a score per finding, their sum (the disease index) with its
// grade, and the finding behind a clicked report line.
#include "model/Vyx4.Buffer.SimpleBuffer.h"

namespace {

// One report line before its running number: the text after "#nn ", the score it adds,
// and the finding it names.
struct THealthLine
{
    QString Text;
    // Added to the section's sum as it stands; the text already shows the same number after its
    // plus sign.
    int32_t Score = 0;
    TVyx4RulesCheckResult_ErrorID ErrorID = rcreNone;
    // The position in the result list that ErrorID names, not a measure or symbol number. Findings
    // that are a single flag use 0, and -1 means no finding.
    int32_t ItemIndex = -1;
};

// "text. (number) +score".
QString HealthText(const QString &AText, int32_t ANumber, int32_t AScore)
{
    // Each arg call fills the lowest place marker left, so AText must not contain one such as %2,
    // or the number would land inside it. A number of 7 and a score of 50 end the line with "(7)
    // +50".
    return QStringLiteral("%1. (%2) +%3").arg(AText).arg(ANumber).arg(AScore);
}

} // namespace

// The findings of one section in report order (file-local helper of the model share;
// kept out of the class so that the report's layout stays in this unit).
static std::vector<THealthLine> HealthCheckup_Lines(const TVyx4SimpleBuffer &B, int32_t ACheckType)
{
    // The order of this vector is a contract: a clicked report row is used as an index into a
    // freshly built copy of it. A reordered check moves its rows and their findings together.
    std::vector<THealthLine> lines;
    const auto add = [&lines](QString AText, int32_t AScore, TVyx4RulesCheckResult_ErrorID AID, int32_t AIndex) {
        lines.push_back({std::move(AText), AScore, AID, AIndex});
    };
    const auto measures = [&](TVyx4DVErrorType AType, const QString &AText, int32_t AScore) {
        // One list holds the measures of each severity and is walked once per severity, so that
        // the worst can stand higher in the report.
        const std::vector<int32_t> &list = B.RulesCheckResult_ErrorArray_MeasureDVSum;
        for (size_t k = 0; k < list.size(); ++k) {
            const int32_t m = list[k];
            // Entries outside the current measures are skipped, which also guards the direct
            // access to MeasureInfoArray.
            if (m >= 0 && m < B.GetMeasuresCount() && B.MeasureInfoArray[size_t(m)].ErrorType == AType)
                add(HealthText(AText, m + 1, AScore), AScore, rcreMeasureDVSum, int32_t(k));
        }
    };
    // The types 0 to 3 are title, melody, lyrics and layout. Any other value gives no lines, which
    // the report shows as normal.
    switch (ACheckType) {
    case 0:
        // Title findings are yes or no flags, so there is no list to point into and the item index
        // is simply 0.
        if (B.RulesCheckResult_Error_TitleBlock_SongNameScatterAlign)
            add(QStringLiteral("警告:标题(曲名)没有分散对齐！ +5"), 5, rcreTitleBlock_SongNameScatterAlign, 0);
        if (B.RulesCheckResult_Error_TitleBlock_KeyAndMeters)
            add(QStringLiteral("调号拍号不规范！ +50"), 50, rcreTitleBlock_KeyAndMeters, 0);
        if (B.RulesCheckResult_Error_TitleBlock_Tempo)
            add(QStringLiteral("速度表情不规范！ +10"), 10, rcreTitleBlock_Tempo, 0);
        break;
    case 1: {
        const auto &notes = B.RulesCheckResult_ErrorArray_Note;
        for (size_t k = 0; k < notes.size(); ++k)
            add(notes[k].GetDescription(), notes[k].GetScore(), rcreInterval, int32_t(k));
        // Severe duration errors come right after the notes, while the milder two kinds follow the
        // barlines and arcs. The scores fall in step: 50, 10 and 5.
        measures(detBigError, QStringLiteral("小节时值严重错误"), 50);
        const auto &bars = B.RulesCheckResult_ErrorArray_Barline;
        for (size_t k = 0; k < bars.size(); ++k)
            add(HealthText(QStringLiteral("小节线用法错误"), bars[k].SymbolIndex, 20), 20, rcreBarline, int32_t(k));
        const auto &arcs = B.RulesCheckResult_ErrorArray_Arc;
        for (size_t k = 0; k < arcs.size(); ++k)
            add(HealthText(QStringLiteral("连线(弧线)用法错误"), arcs[k].SymbolIndex, 10), 10, rcreArc, int32_t(k));
        measures(detError, QStringLiteral("小节时值不匹配"), 10);
        measures(detMaybe, QStringLiteral("小节时值模糊匹配"), 5);
        const auto &accomp = B.RulesCheckResult_ErrorArray_AccompMarker;
        for (size_t k = 0; k < accomp.size(); ++k)
            add(HealthText(QStringLiteral("伴奏圆括号不匹配"), accomp[k].SymbolIndex + 1, 10), 10, rcreAccompMarker,
                int32_t(k));
        const auto &acc = B.RulesCheckResult_ErrorArray_PitchAccidental;
        for (size_t k = 0; k < acc.size(); ++k)
            add(HealthText(QStringLiteral("存在#3/b4/#7/b1"), acc[k].SymbolIndex + 1, 10), 10, rcrePitchAccidental,
                int32_t(k));
        break;
    }
    case 2: {
        // This value is the score itself, not a count of characters; at 0 or below there is no
        // finding.
        const int32_t size = B.RulesCheckResult_Error_Lyric_VerseSizeSocre;
        if (size > 0)
            add(QStringLiteral("平均每段歌词字符数量太少！ +%1").arg(size), size, rcreLyircVerseTooSmall, 0);
        const auto &overlaps = B.RulesCheckResult_ErrorArray_LyricOverlap;
        // Verse indices count from 0 and are shown from 1, so an overlap of verses 0 and 1 reads
        // (1,2).
        for (size_t k = 0; k < overlaps.size(); ++k)
            add(QStringLiteral("歌词段落重叠. (%1,%2) +50")
                    .arg(overlaps[k].VerseIndex1 + 1)
                    .arg(overlaps[k].VerseIndex2 + 1),
                50, rcreLyricOverlap, int32_t(k));
        const auto &locate = B.RulesCheckResult_ErrorArray_LyricLocate;
        for (size_t k = 0; k < locate.size(); ++k)
            add(HealthText(QStringLiteral("歌词对位错误"), locate[k] + 1, 10), 10, rcreLyricLocate, int32_t(k));
        break;
    }
    case 3: {
        // Line and brace findings bring their own text and score, so their rows do not pass
        // through HealthText.
        const auto &lineItems = B.RulesCheckResult_ErrorArray_Line;
        for (size_t k = 0; k < lineItems.size(); ++k)
            add(lineItems[k].GetDescription(), lineItems[k].GetScore(), rcreLine, int32_t(k));
        const auto &overlay = B.RulesCheckResult_ErrorArray_AttachSymbolFullOverlay;
        for (size_t k = 0; k < overlay.size(); ++k)
            add(QStringLiteral("附属符号完全重合. (%1,%2) +50")
                    .arg(overlay[k].AttachIndex1 + 1)
                    .arg(overlay[k].AttachIndex2 + 1),
                50, rcreAttachSymbolFullOverlay, int32_t(k));
        const auto &outAttach = B.RulesCheckResult_ErrorArray_OutOfPageLayout_AttachSymbol;
        // GetScore feeds both the printed number and the added score. The two must stay the same
        // source, or the rows would no longer add up to the total below them.
        for (size_t k = 0; k < outAttach.size(); ++k)
            add(HealthText(QStringLiteral("附属符号超出版心"), outAttach[k].SymbolIndex + 1, outAttach[k].GetScore()),
                outAttach[k].GetScore(), rcreOutOfPageLayout_AttachSymbol, int32_t(k));
        const auto &outPage = B.RulesCheckResult_ErrorArray_OutOfPageLayout_PageSymbol;
        for (size_t k = 0; k < outPage.size(); ++k)
            add(HealthText(QStringLiteral("页面符号超出版心"), outPage[k].SymbolIndex + 1, outPage[k].GetScore()),
                outPage[k].GetScore(), rcreOutOfPageLayout_PageSymbol, int32_t(k));
        const auto &far = B.RulesCheckResult_ErrorArray_TooFar;
        for (size_t k = 0; k < far.size(); ++k)
            add(HealthText(QStringLiteral("附属符号偏离太远"), far[k].SymbolIndex + 1, far[k].GetScore()),
                far[k].GetScore(), rcreTooFar, int32_t(k));
        const auto &align = B.RulesCheckResult_ErrorArray_SystemAlign;
        for (size_t k = 0; k < align.size(); ++k)
            add(HealthText(QStringLiteral("多声部没有节拍对齐"), align[k].SystemLineIndex + 1, 10), 10, rcreSystemAlign,
                int32_t(k));
        const auto &braces = B.RulesCheckResult_ErrorArray_Brace;
        for (size_t k = 0; k < braces.size(); ++k)
            add(braces[k].GetDescription(), braces[k].GetScore(), rcreBracePos, int32_t(k));
        const auto &voltas = B.RulesCheckResult_ErrorArray_FangZi;
        for (size_t k = 0; k < voltas.size(); ++k)
            add(HealthText(QStringLiteral("同一行内的房子之间没有对齐"), voltas[k].LineIndex + 1, voltas[k].GetScore()),
                voltas[k].GetScore(), rcreFangZi, int32_t(k));
        break;
    }
    default: break;
    }
    return lines;
}

QStringList TVyx4SimpleBuffer::HealthCheckup_GetResultFromType(int32_t ACheckType, int32_t &AItemsCount,
                                                               int32_t &AErrorItemIndex,
                                                               TVyx4RulesCheckResult_ErrorID &AErrorID,
                                                               int32_t AItemIndexClicked, int32_t &AScores) const
{
    const std::vector<THealthLine> lines = HealthCheckup_Lines(*this, ACheckType);
    QStringList result;
    // The count is taken from the findings, so the blank row and the total row added below are not
    // part of it.
    AItemsCount = int32_t(lines.size());
    AScores = 0;
    // The outputs get their "nothing found" values before the click is looked at, so the caller
    // never sees old values.
    AErrorItemIndex = -1;
    AErrorID = rcreNone;
    for (size_t k = 0; k < lines.size(); ++k) {
        // The running number is padded with zeros to two digits: #01, #12, and simply #100 beyond
        // that.
        result << QStringLiteral("#%1 %2").arg(int(k + 1), 2, 10, QLatin1Char('0')).arg(lines[k].Text);
        AScores += lines[k].Score;
    }
    // With three findings, rows 0 to 2 name one; row 3 is blank and row 4 the total, so clicks on
    // those, or a -1, leave rcreNone and -1.
    if (AItemIndexClicked >= 0 && size_t(AItemIndexClicked) < lines.size()) {
        AErrorID = lines[size_t(AItemIndexClicked)].ErrorID;
        AErrorItemIndex = lines[size_t(AItemIndexClicked)].ItemIndex;
    }
    if (lines.empty()) {
        result << QStringLiteral("正常.");
    } else {
        result << QString();
        result << QStringLiteral("合计%1条，%2分").arg(AItemsCount).arg(AScores);
    }
    return result;
}

int32_t TVyx4SimpleBuffer::HealthCheckup_GetResultItemsCountFromType(int32_t ACheckType) const
{
    // The section's lines are built in full just to be counted, so this costs as much as the
    // report itself. In return it cannot disagree with it.
    return int32_t(HealthCheckup_Lines(*this, ACheckType).size());
}

int32_t TVyx4SimpleBuffer::HealthCheckup_GetResultScoresFromType(int32_t ACheckType) const
{
    int32_t scores = 0;
    for (const THealthLine &l : HealthCheckup_Lines(*this, ACheckType))
        scores += l.Score;
    return scores;
}

QStringList TVyx4SimpleBuffer::HealthCheckup_GetResultStringsFromType(int32_t ACheckType) const
{
    // The click index -1 asks for the text alone; the other outputs are dropped.
    int32_t count = 0, index = -1, scores = 0;
    TVyx4RulesCheckResult_ErrorID id = rcreNone;
    return HealthCheckup_GetResultFromType(ACheckType, count, index, id, -1, scores);
}

void TVyx4SimpleBuffer::HealthCheckup_GetItemClickedInfoFromType(int32_t ACheckType, int32_t AItemIndexClicked,
                                                                 int32_t &AErrorItemIndex,
                                                                 TVyx4RulesCheckResult_ErrorID &AErrorID) const
{
    int32_t count = 0, scores = 0;
    // Runs the whole report for the sake of its two click outputs. Both are set on each call, so
    // the caller need not initialise them.
    HealthCheckup_GetResultFromType(ACheckType, count, AErrorItemIndex, AErrorID, AItemIndexClicked, scores);
}

QString TVyx4SimpleBuffer::HealthCheckup_GetGradeText(int32_t AScores, int32_t ASymbolCount)
{
    // With no score at all, the symbol count picks between two praises, split at 20 symbols. It
    // plays no part in the other grades.
    if (AScores <= 0)
        return ASymbolCount >= 20 ? QStringLiteral("完美无瑕，惊为天人") : QStringLiteral("横空出世，一尘不染");
    // Each bound belongs to the worse grade: 49 is still the mildest one, 50 is the next, and 1000
    // or more falls through to the last.
    if (AScores < 50)
        return QStringLiteral("璧玉微瑕，无伤大雅");
    if (AScores < 100)
        return QStringLiteral("+ 偶有小恙，自行调理");
    if (AScores < 200)
        return QStringLiteral("++ 病在肌肤，门诊吃药");
    if (AScores < 500)
        return QStringLiteral("+++ 病在肠胃，住院治疗");
    if (AScores < 1000)
        return QStringLiteral("++++ 病在骨髓，重症监护");
    return QStringLiteral("+++++ 病入膏肓，千疮百孔");
}

void TVyx4SimpleBuffer::HealthCheckup_GetAllItemsCountAndScores(int32_t &AItemsCount, int32_t &AScores,
                                                                QString &AShortDescription) const
{
    AItemsCount = 0;
    AScores = 0;
    // The sections are summed over types 0 to 3, so a new section needs this bound raised as well
    // as its own case. One finding of 50 and two of 10 give 3 items and a score of 70, which is
    // the "+" grade.
    for (int32_t t = 0; t < 4; ++t)
        for (const THealthLine &l : HealthCheckup_Lines(*this, t)) {
            ++AItemsCount;
            AScores += l.Score;
        }
    AShortDescription = HealthCheckup_GetGradeText(AScores, HealthCheckup_GetAllSymbolCount());
}

int32_t TVyx4SimpleBuffer::HealthCheckup_GetAllSymbolCount() const
{
    return Basic_GetCount() + Attach_GetCount() + PageBuffer_GetCount();
}

void TVyx4SimpleBuffer::HealthCheckup_PageRectArray_SetToSingleRect(const TrecVyx4RectAtPage &ARectAtPage)
{
    // assign drops the rectangles of the previous click, so afterwards the array holds exactly
    // this one.
    HealthCheckup_IndicatorForItemClicked_PageRectArray.assign(1, ARectAtPage);
}
