#include "shell/KvMainKeyRouter.h"

#include "platform/shell/Keyboard.h"
#include "shell/frmVyx4Main.Keys.h"
#include "shell/frmVyx4Main.h"

#include <QKeyEvent>

KvMainKeyRouter::KvMainKeyRouter(TFormVyx4Main &AForm)
    : KvKeyOnceFilter(AForm, [form = &AForm](QWidget &, QKeyEvent &AKey) {
          uint16_t vk = plat::shell::VirtualKeyOf(AKey.key());
          if (vk == 0)
              return false;
          form->Keys().FormKeyDown(vk, plat::shell::ShiftStateFromModifiers(AKey.modifiers()));
          return vk == 0;
      })
{
}
