/*
 * Stores a meter as numerator and denominator, gives its length in quarter notes, and looks up
 * Chinese names of General MIDI programs. The meter methods only set or read the two fields, and
 * the values are stored unchecked, so the length calculation does its own guarding. The name
 * lookup reads a constant table and touches no other state.
 */
#include "core/MidiGloable.h"

TTact TTact::Create(int32_t aFenZi, int32_t aFenMu)
{
    TTact t;
    t.Initialize(aFenZi, aFenMu);
    return t;
}

void TTact::Initialize(int32_t aFenZi, int32_t aFenMu)
{
    FenZi = aFenZi;
    FenMu = aFenMu;
}

void TTact::SetToDefault()
{
    Initialize(4, 4);
}

float TTact::Get4thPerMeasure() const
{
    // A zero denominator can come from a damaged file or clipboard stream; it must not
    // turn into an infinite measure length.
    if (FenMu <= 0)
        return 0.0f;
    // A 6/8 meter gives 6 * 4 / 8 = 3 quarter notes.
    return float(FenZi) * 4.0f / float(FenMu);
}

namespace {

// Ordered by zero-based program number; the position of a name is its meaning, so entries can't be
// moved or left out.
const char16_t *const GMVoiceNames[128] = {
    u"钢琴", u"亮音钢琴", u"电钢琴", u"酒吧钢琴", u"电钢琴1", u"电钢琴2",
    u"拨弦古钢琴", u"击弦古钢琴", u"钢片琴", u"铝板琴", u"八音盒", u"铝板颤音琴",
    u"立奏木琴", u"木琴", u"管钟琴", u"扬琴", u"拉杆风琴", u"敲击风琴",
    u"摇滚风琴", u"教堂风琴", u"簧风琴", u"手风琴", u"口琴", u"探戈手风琴",
    u"吉他(尼龙弦)", u"吉他(钢弦)", u"电吉他(爵士)", u"电吉他(纯净)", u"电吉他(弱音)", u"过激吉他",
    u"失真吉他", u"吉他合音", u"贝司", u"电贝司(手弹)", u"电贝司(拨片)", u"无品贝司",
    u"击弦贝司1", u"击弦贝司2", u"合成贝司1", u"合成贝司2", u"小提琴", u"中提琴",
    u"大提琴", u"低音提琴", u"颤弓弦乐", u"弹拨弦乐", u"竖琴", u"定音鼓",
    u"弦乐合奏1", u"弦乐合奏2", u"合成弦乐1", u"合成弦乐2", u"合唱(啊)", u"语音(喔)",
    u"合成人声", u"交响乐强奏", u"小号", u"长号", u"大号", u"弱音小号",
    u"圆号", u"铜管乐", u"合成铜管乐1", u"合成铜管乐2", u"高音萨克斯", u"中音萨克斯",
    u"次中音萨克斯", u"低音萨克斯", u"双簧管", u"英国号", u"大管(巴松)", u"单簧管",
    u"短笛", u"长笛", u"直笛", u"排箫", u"吹瓶声", u"萨古哈奇笛",
    u"口哨", u"奥卡利那笛", u"前导乐1(方波)", u"前导乐2(锯齿波)", u"前导乐3(汽笛)", u"前导乐4(chiff)",
    u"前导乐5(charang)", u"前导乐6(人声)", u"前导乐7(五度合音)", u"前导乐8(低音+引导)", u"音色垫1(新时代)", u"音色垫2(温暖音)",
    u"音色垫3(合音)", u"音色垫4(合唱)", u"音色垫5(弹弓)", u"音色垫6(金属)", u"音色垫7(光辉)", u"音色垫8(刮风)",
    u"效果1(雨声)", u"效果2(音轨)", u"效果3(水晶)", u"效果4(大气)", u"效果5(明亮)", u"效果6(鬼怪)",
    u"效果7(回音)", u"效果8(科幻)", u"西他琴", u"班卓琴", u"日本三弦", u"科多琴",
    u"卡林巴琴", u"苏格兰风笛", u"古提琴", u"山奈琴", u"叮当铃", u"摇摆舞铃",
    u"钢鼓", u"响木(梆盒)", u"太科鼓", u"旋律鼓", u"合成鼓", u"钹",
    u"吉他擦弦", u"呼吸", u"海岸", u"鸟鸣", u"电话", u"直升机",
    u"鼓掌", u"枪声",
};

} // namespace

QString GM_GetVoiceName(int32_t AIndex, bool bWithNumber)
{
    if (AIndex < 0 || AIndex >= 128)
        return {};
    const QString name = QString::fromUtf16(GMVoiceNames[AIndex]);
    // The number shown counts from 1, so index 0 gives "#1 " before the name.
    return bWithNumber ? QStringLiteral("#%1 ").arg(AIndex + 1) + name : name;
}
