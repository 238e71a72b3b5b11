/*
 * Ties each symbol kind to its own record and Kind value, partly while compiling and partly at run
 * time. The static_asserts cover Init and Kind, so a wrong pairing stops the build; the test sends
 * a base pointer through Symbol_As, which gives the object back for its own kind and null for
 * another kind or a null pointer.
 */
#include "symbols/Vyx4.Symbol.Articulation.h"
#include "symbols/Vyx4.Symbol.Note.Symbol.h"

#include "support/GlobalState.h"

#include <gtest/gtest.h>

namespace {

// A kind takes only its own record: handing it another kind's record does not compile.
template <class TKind, class TRecord>
constexpr bool KindTakes = requires(TKind &AKind, const TRecord &ARec) { AKind.Init(ARec); };

static_assert(KindTakes<TVyx4SymbolNote, TrecVyx4SymbolNote>);
static_assert(!KindTakes<TVyx4SymbolNote, TrecVyx4SymbolArticulation>);
static_assert(!KindTakes<TVyx4SymbolArticulation, TrecVyx4SymbolNote>);
static_assert(TVyx4SymbolNote::Kind == sbstNote && TVyx4SymbolArticulation::Kind == sbstArticulation);

class SymbolKindTest : public kvtest::GlobalStateTest
{
};

TEST_F(SymbolKindTest, SymbolAsGivesTheKindOrNothing)
{
    const TVyx4SymbolPtr mark = SymbolArticulation_Create(mfsaDunYin, 1.0f);
    TVyx4Symbol *base = mark.get();
    EXPECT_EQ(Symbol_As<TVyx4SymbolArticulation>(base), mark.get());
    EXPECT_EQ(Symbol_As<TVyx4SymbolNote>(base), nullptr);
    EXPECT_EQ(Symbol_As<TVyx4SymbolNote>(static_cast<TVyx4Symbol *>(nullptr)), nullptr);
    const TVyx4Symbol *cbase = base;
    // Asserted, not just expected, because the next line reads through the pointer.
    ASSERT_NE(Symbol_As<TVyx4SymbolArticulation>(cbase), nullptr);
    EXPECT_EQ(Symbol_As<TVyx4SymbolArticulation>(cbase)->SymbolRecPtr()->Articulation, mfsaDunYin);
}

} // namespace
