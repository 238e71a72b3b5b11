// The periodic timer of the playback clock, on a precise QTimer of the GUI thread. Qt does
// not queue missed ticks; a tick that comes while the handler still runs (a nested event
// loop) is dropped, not handled twice at once.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

class QTimer;

class TQvHiTimer
{
public:
    using TNotifyEvent = std::function<void(TQvHiTimer *ASender)>;

    explicit TQvHiTimer(uint32_t AInterval = 1000);
    virtual ~TQvHiTimer();
    TQvHiTimer(const TQvHiTimer &) = delete;
    TQvHiTimer &operator=(const TQvHiTimer &) = delete;

    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool AValue);
    uint32_t Interval() const { return FInterval; }
    // 0 arms no timer; another value outside MinInterval .. MaxInterval becomes 1000.
    void SetInterval(uint32_t AValue);
    static constexpr uint32_t MinInterval() { return 1; }
    static constexpr uint32_t MaxInterval() { return 1000000; }

    // Kept for the settings' sake: every tick comes on the GUI thread.
    bool UseThread() const { return FUseThread; }
    void SetUseThread(bool AValue);
    bool Synchronize = true;
    uint16_t TimerRes = 0;
    void SuspendTimerThread() {}
    void ResumeTimerThread() {}

    const TNotifyEvent &OnTimer() const { return FOnTimer; }
    // Only stores the handler: arming follows the next change that re-arms.
    void SetOnTimer(TNotifyEvent AHandler) { FOnTimer = std::move(AHandler); }

    // Whether a periodic timer runs now.
    bool Armed() const;
    // One tick: calls Timer unless a tick is being handled already.
    void HandleTick();

protected:
    virtual void Timer();

private:
    void UpdateTimer();

    bool FEnabled = false;
    bool FInternalFlag = false;
    bool FUseThread = true;
    uint32_t FInterval = 1000;
    TNotifyEvent FOnTimer;
    std::unique_ptr<QTimer> FTimer;
};
