// The main window's tool windows: the health checkup window docked in the side panel,
// refreshed after a document is loaded and by the panel's update button.
#pragma once

#include "shell/KvMainConcern.h"

class QWidget;

class TFormVyx4Main_Tools : public KvMainConcern
{
public:
    using KvMainConcern::KvMainConcern;

    // With the health checkup window existing: the full rules check of the current model
    // and the window refreshed; nothing otherwise.
    void HealthCheckup_UpdateWindow();
    // Creates the window docked into the panel, below its update button (once; later calls
    // give the window there is).
    QWidget *HealthCheckup_CreateWindow(QWidget *APanel, const QWidget *AUpdateButton);
};
