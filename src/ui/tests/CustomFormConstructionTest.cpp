// The form's members exist before its first child sends it events: built over memory full of garbage, the
// form still runs no hook until Create. The sanitizer build checks every bool the events read on the way.
#include "ui/CustomForm.h"

#include <gtest/gtest.h>

#include <cstring>
#include <new>

using namespace ui;

namespace {

class CountingForm : public TfrmCustom {
public:
    void FormShow(QObject* sender) override {
        TfrmCustom::FormShow(sender);
        ++hooks;
    }
    void FormResize(QObject* sender) override {
        TfrmCustom::FormResize(sender);
        ++hooks;
    }
    int hooks = 0;
};

} // namespace

TEST(CustomFormConstruction, BuiltOverGarbageTheEventsStayUnwiredUntilCreate) {
    alignas(CountingForm) unsigned char storage[sizeof(CountingForm)];
    std::memset(storage, 0xBE, sizeof storage);
    auto* form = new (storage) CountingForm;
    EXPECT_FALSE(form->EventsWired());
    form->resize(320, 240);
    form->show();
    EXPECT_EQ(form->hooks, 0) << "no hook runs before Create";
    form->Create();
    form->resize(330, 250);
    EXPECT_GT(form->hooks, 0);
    form->~CountingForm();
}
