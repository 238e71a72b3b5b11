// What every concern of the main window is: a class owned by the form, reached through
// one accessor of the form, that talks to the form's public core and to no other
// concern's insides.
#pragma once

class TFormVyx4Main;

class KvMainConcern
{
public:
    explicit KvMainConcern(TFormVyx4Main &AForm) : Form(AForm) {}
    KvMainConcern(const KvMainConcern &) = delete;
    KvMainConcern &operator=(const KvMainConcern &) = delete;

protected:
    TFormVyx4Main &Form;
};
