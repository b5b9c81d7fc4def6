#include "src/UI/FAQpanel.h"

CLIENT_MODULE(FAQpanel, "src/UI/FAQpanel");

FAQpanel& FAQpanel_getModule() {
  return ModuleTable::instance().access<FAQpanel>("src/UI/FAQpanel");
}
