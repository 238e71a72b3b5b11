// The rules-check indicators drawn among the view's aids. The aids call them in their
// places already; each draws nothing until the rules check is part of the program.
#include "model/Vyx4.Buffer.SimpleBuffer.h"

// NOT BUILT YET (rules check): the indicators below draw nothing.
void TVyx4SimpleBuffer::Draw_RulesCheckIndicator_TitleBlock_SongNameScatterAlign(const IGPGraphics &) {}
void TVyx4SimpleBuffer::Draw_RulesCheckIndicator_TitleBlock_KeyAndMeters(const IGPGraphics &) {}
void TVyx4SimpleBuffer::Draw_RulesCheckIndicator_TitleBlock_Tempo(const IGPGraphics &) {}
void TVyx4SimpleBuffer::Draw_RulesCheckIndicator_Lyric_Locate(const IGPGraphics &, int32_t) {}
void TVyx4SimpleBuffer::Draw_RulesCheckIndicator_Lyric_Overlap(const IGPGraphics &, int32_t) {}
void TVyx4SimpleBuffer::Draw_RulesCheckIndicator_AttachBrace(const IGPGraphics &, int32_t) {}
void TVyx4SimpleBuffer::Draw_RulesCheckIndicator_Barline(const IGPGraphics &, int32_t) {}
void TVyx4SimpleBuffer::Draw_RulesCheckIndicator_OutOfPage_AttachSymbol(const IGPGraphics &, int32_t) {}
void TVyx4SimpleBuffer::Draw_RulesCheckIndicator_Arc(const IGPGraphics &, int32_t) {}
void TVyx4SimpleBuffer::Draw_RulesCheckIndicator_OutOfPage_PageSymbol(const IGPGraphics &, int32_t) {}
void TVyx4SimpleBuffer::Draw_RulesCheckIndicator_BarNumber(const IGPGraphics &, int32_t) {}
void TVyx4SimpleBuffer::Draw_HealthCheckupIndicator(const IGPGraphics &, int32_t) {}
