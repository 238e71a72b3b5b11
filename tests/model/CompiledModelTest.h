// A test fixture that compiles score texts into a model, with text measured on a
// measuring-only graphics so that positions do not depend on a screen.
#pragma once

#include "core/Vyx4.Basic.DocOptions.h"
#include "model/ModelInvariants.h"
#include "model/Vyx4.Buffer.SimpleBuffer.h"
#include "platform/gp/GpGraphics.h"
#include "support/GlobalState.h"
#include "notation/Vyx4.ABC.Buffer.h"
#include "playback/Vyx4.Buffer.SimpleBuffer.Playback.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <utility>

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
    // AHandler, when given, runs once the ".Options" section is read (it may change the options).
    void CompileText(const QString &AText, TVyx4SimpleBuffer::TNotifyEvent AHandler = nullptr)
    {
        Model.reset();
        Doc = std::make_unique<TVyx4ABCBuffer>(AText);
        Model = std::make_unique<TVyx4SimpleBuffer>(Doc.get(), std::move(AHandler), Playback_Compile);
    }

    // The new-document text with its voice line replaced (lines joined by CR LF).
    static QString DocWithVoice(const QString &AVoice)
    {
        QString text = TVyx4ABCBuffer::CreateEmptyDoc();
        text.replace(QStringLiteral("\r\n $ \r\n"), QStringLiteral("\r\n") + AVoice + QStringLiteral("\r\n"));
        return text;
    }

    // The compiled model keeps the invariants every model must hold; AContext (the score,
    // say) heads the message when it fails.
    void ExpectModelInvariants(const QString &AContext = QString()) const
    {
        const QStringList errors = SimpleBuffer_CheckInvariants(*Model);
        EXPECT_TRUE(errors.isEmpty()) << (AContext.isEmpty() ? std::string() : AContext.toStdString() + "\n")
                                      << errors.join(u'\n').toStdString();
    }

    std::unique_ptr<TVyx4ABCBuffer> Doc;
    std::unique_ptr<TVyx4SimpleBuffer> Model;
};

} // namespace kvtest
