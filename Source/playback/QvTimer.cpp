/*
 * The setters here lead to UpdateTimer, which stops the QTimer and starts it again only with a
 * nonzero interval, the enabled state and a handler. Each timeout then goes through HandleTick and
 * Timer to that handler.
 */
#include "playback/QvTimer.h"

#include <QTimer>

TQvHiTimer::TQvHiTimer(uint32_t AInterval) : FInterval(AInterval) {}

TQvHiTimer::~TQvHiTimer()
{
    FOnTimer = nullptr;
    FTimer.reset();
}

void TQvHiTimer::SetEnabled(bool AValue)
{
    FEnabled = AValue;
    UpdateTimer();
}

void TQvHiTimer::SetInterval(uint32_t AValue)
{
    if (AValue == FInterval)
        return;
    if (AValue != 0 && (AValue < MinInterval() || AValue > MaxInterval()))
        AValue = 1000;
    FInterval = AValue;
    UpdateTimer();
}

void TQvHiTimer::SetUseThread(bool AValue)
{
    if (AValue == FUseThread)
        return;
    FUseThread = AValue;
    UpdateTimer();
}

bool TQvHiTimer::Armed() const
{
    return FTimer && FTimer->isActive();
}

void TQvHiTimer::UpdateTimer()
{
    if (FTimer)
        FTimer->stop();
    if (FInterval == 0 || !FEnabled || !FOnTimer)
        return;
    // The QTimer is made at the first arming and then reused, so its timeout is connected once.
    if (!FTimer) {
        FTimer = std::make_unique<QTimer>();
        FTimer->setTimerType(Qt::PreciseTimer);
        QObject::connect(FTimer.get(), &QTimer::timeout, [this] { HandleTick(); });
    }
    FTimer->start(int(FInterval));
    FInternalFlag = false;
}

void TQvHiTimer::HandleTick()
{
    if (FInternalFlag)
        return;
    FInternalFlag = true;
    // The destructor clears the flag even when the handler throws, so later ticks are not blocked.
    struct TClearFlag
    {
        bool &Flag;
        ~TClearFlag() { Flag = false; }
    } clear{FInternalFlag};
    Timer();
}

void TQvHiTimer::Timer()
{
    if (FOnTimer)
        FOnTimer(this);
}
