// A test fixture that compiles score texts into a model, with text measured on a
// measuring-only graphics so that positions do not depend on a screen.
#pragma once

#include "core/Vyx4.Basic.DocOptions.h"
#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "platform/gp/GpGraphics.h"
#include "support/GlobalState.h"
#include "textformat/Vyx4.ABC.Buffer.h"

#include <QString>

#include <memory>

namespace kvtest {

class CompiledModelTest : public GlobalStateTest
{
protected:
    void SetUp() override
    {
        GlobalStateTest::SetUp();
        DocOptions().DestGraphics_Now = GpGraphics::measuringOnly();
    }

    // The model of AText; the model of the previous text goes first, as it refers to its text.
    void CompileText(const QString &AText)
    {
        Model.reset();
        Doc = std::make_unique<TVyx4ABCBuffer>(AText);
        Model = std::make_unique<TVyx4SimpleBuffer>(Doc.get());
    }

    std::unique_ptr<TVyx4ABCBuffer> Doc;
    std::unique_ptr<TVyx4SimpleBuffer> Model;
};

} // namespace kvtest
