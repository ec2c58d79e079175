/*
 * Builds the program's windows in a fixed order from one table, lists them, and destroys them in
 * reverse. made() gives a table entry two closures bound to the window's global pointer, while
 * planned() enters a bare name. createAllForms() runs the create closures and records the results
 * in g_created; createdForms() reads that list and destroyAllForms() empties it from the back. A
 * new window needs its header here and one line in the table, and its place there decides when it
 * is built and freed.
 */
#include "platform/ui/accessnames.h"
#include "app/forms.h"

#include <QWidget>
#include <functional>
#include <vector>

#include "app/bqxx.h"
#include "app/changemm.h"
#include "app/czsz.h"
#include "app/fsdx.h"
#include "app/gjcx.h"
#include "app/gzrysingle.h"
#include "app/hybztxreport.h"
#include "app/hyjfhzreport.h"
#include "app/hytcmxreport.h"
#include "app/hyyebdreport.h"
#include "app/login.h"
#include "app/main.h"
#include "app/srf.h"
#include "care/dyhf.h"
#include "care/hyhf.h"
#include "care/hyhfreport.h"
#include "care/hytx.h"
#include "care/hytxreport.h"
#include "care/hyxfhfreport.h"
#include "care/qcjcsp.h"
#include "care/spjc.h"
#include "care/spjcreport.h"
#include "care/spqcreport.h"
#include "care/tjjc.h"
#include "care/tjjcreport.h"
#include "care/tjjcs.h"
#include "care/xfhf.h"
#include "care/zjtx.h"
#include "checkout/cecl.h"
#include "checkout/czkjz.h"
#include "checkout/dhjf.h"
#include "checkout/djqjz.h"
#include "checkout/fk.h"
#include "checkout/fk1.h"
#include "checkout/gd.h"
#include "checkout/hk.h"
#include "checkout/hycz.h"
#include "checkout/hymm.h"
#include "checkout/hytk.h"
#include "checkout/jbtj.h"
#include "checkout/jbtjreport.h"
#include "checkout/jdyh.h"
#include "checkout/lhjz.h"
#include "checkout/qk.h"
#include "checkout/qkfkreport.h"
#include "checkout/sk.h"
#include "checkout/skfk.h"
#include "checkout/relogin.h"
#include "checkout/tcxf.h"
#include "checkout/tcxfreport.h"
#include "checkout/tcxfxztc.h"
#include "checkout/tjcpxf.h"
#include "checkout/tjfwxf.h"
#include "checkout/tjtcxf.h"
#include "checkout/tjxf.h"
#include "checkout/tjygtc.h"
#include "checkout/tkfs.h"
#include "checkout/ttc.h"
#include "care/hyyy.h"
#include "care/hyyys.h"
#include "care/yytx.h"
#include "checkout/wxjz.h"
#include "checkout/xfdjreport.h"
#include "checkout/xjjz.h"
#include "checkout/xykjz.h"
#include "checkout/zfbjz.h"
#include "members/hyjfreport.h"
#include "members/ghkh.h"
#include "members/ghklx.h"
#include "members/hyxx.h"
#include "members/hyxxreport.h"
#include "members/hyxxs.h"
#include "members/hljh.h"
#include "members/jfqk.h"
#include "members/pflx.h"
#include "members/pfzk.h"
#include "members/photo.h"
#include "members/xzzp.h"
#include "members/yxhy.h"
#include "members/yxhys.h"
#include "members/yxhyzz.h"
#include "settings/cwsz.h"
#include "stock/cpck.h"
#include "stock/cprk.h"
#include "stock/cprkxx.h"
#include "stock/xgcpsl.h"
#include "stock/xzhd.h"
#include "settings/cxfagl.h"
#include "settings/cxfareport.h"
#include "settings/cztc.h"
#include "settings/cwxx.h"
#include "settings/fwlbsz.h"
#include "settings/fwlbszs.h"
#include "settings/fwxmsz.h"
#include "settings/fwxmszreport.h"
#include "settings/fwxmszs.h"
#include "settings/hyksz.h"
#include "settings/hykxx.h"
#include "settings/jfspsz.h"
#include "settings/qtsz.h"
#include "settings/szfa.h"
#include "settings/tcsz.h"
#include "settings/tcxftjxm.h"
#include "settings/tcxx.h"
#include "settings/tcxxreport.h"
#include "settings/sztc.h"
#include "settings/tccl.h"
#include "settings/yggl.h"
#include "settings/ygxx.h"
#include "settings/xgtc.h"
#include "settings/xgyh.h"
#include "stock/ckcx.h"
#include "stock/ckhzdjreport.h"
#include "stock/ckhzmxreport.h"
#include "stock/cpgl.h"
#include "stock/cpxx.h"
#include "stock/cpxxreport.h"
#include "stock/kcbdmx.h"
#include "stock/kcbdmxreport.h"
#include "stock/kctj.h"
#include "stock/rkcx.h"
#include "stock/rkhzdjreport.h"
#include "stock/rkhzmxreport.h"
#include "stock/tzzhcp.h"
#include "stats/hyjftj.h"
#include "stats/hyjftjreport.h"
#include "stats/hygzdjreport.h"
#include "stats/hyxfmxreport.h"
#include "stats/hyxfphreport.h"
#include "stats/hyxftj.h"
#include "stats/hyxftjreport.h"
#include "stats/hyzjxfreport.h"
#include "stats/cpxfhzreport.h"
#include "stats/cpxfmxreport.h"
#include "stats/hlxfhzreport.h"
#include "stats/hlxfmxreport.h"
#include "stats/xffx.h"
#include "stats/jblscx.h"
#include "stats/jblscxreport.h"
#include "stats/jfdhtj.h"
#include "stats/jfdhtjreport.h"
#include "stats/ygtchzreport.h"
#include "stats/ygtcmxreport.h"
#include "stats/ygtctj.h"
#include "stats/zhtj.h"
#include "app/userinfo.h"
#include "app/xtjs.h"
#include "app/backup.h"
#include "app/mrtx.h"
#include "app/restore.h"
#include "app/selctdirectory.h"
#include "app/sjql.h"
#include "app/sjys.h"
#include "app/ysgc.h"

namespace {

// One window of the program: its class and, once the window is built, how
// to create it into its global pointer and free it again.
struct FormSlot {
    // Points to a string literal, so it needs no freeing and stays valid for the whole run. It
    // serves the list of names and plays no part in creating the window.
    const char* className;
    // Empty for a planned window. Calling an empty std::function throws std::bad_function_call, so
    // it has to be tested before use.
    std::function<QWidget*()> create;
    // Set together with create or not at all, so a window that was created can be destroyed
    // without another test.
    std::function<void()> destroy;
};

// Form is deduced from the pointer, so made("TbackupForm", backupForm) builds a TbackupForm.
// Nothing compares the string with the type; the two have to be kept in step by hand. Form must be
// a complete type that can be constructed without arguments.
template <class Form>
FormSlot made(const char* className, Form*& global) {
    // The closures refer to the pointer variable itself, not to its value when the table is built,
    // so the argument must be a global; a local one would leave them dangling. The assignment
    // takes place after the constructor has returned. While a window is being constructed, its own
    // global is therefore not set yet, and neither are those of windows further down the table.
    return {className, [&global]() -> QWidget* { return global = new Form; },
            [&global] {
                // The global owns the window. Code that deletes it elsewhere must also null the
                // pointer: deleting null does nothing, but deleting the same address twice is
                // undefined. During the destructor the global still holds the old address.
                delete global;
                // Lets null tests such as the one in TbackupForm::openFromMain() see that the
                // window is gone.
                global = nullptr;
            }};
}

// A window the program does not have yet.
FormSlot planned(const char* className) { return {className, nullptr, nullptr}; }

// The table is built on the first call and lives until the program ends. Building it stores
// closures and creates no window. It is const and never resized, so the addresses of its slots
// stay valid, which g_created relies on.
const std::vector<FormSlot>& formSlots() {
    // The first is the login window, the application's main window.
    static const std::vector<FormSlot> table = {
        made("TLoginForm", LoginForm),
        made("TuserinfoForm", userinfoForm),
        made("TmainForm", mainForm),
        made("TbqxxForm", bqxxForm),
        made("TxtjsForm", xtjsForm),
        made("TchangemmForm", changemmForm),
        made("ThyxxForm", hyxxForm),
        made("ThyjftjForm", hyjftjForm),
        made("ThyyyForm", hyyyForm),
        made("ThyhfForm", hyhfForm),
        made("ThytxForm", hytxForm),
        made("TyxhyForm", yxhyForm),
        made("TcpglForm", cpglForm),
        made("TkctjForm", kctjForm),
        made("TcprkForm", cprkForm),
        made("TcpckForm", cpckForm),
        made("TxzhdForm", xzhdForm),
        made("TcprkxxForm", cprkxxForm),
        made("TkcbdmxForm", kcbdmxForm),
        made("TkcbdmxreportForm", kcbdmxreportForm),
        made("TrkcxForm", rkcxForm),
        made("TckcxForm", ckcxForm),
        made("TrkhzdjreportForm", rkhzdjreportForm),
        made("TrkhzmxreportForm", rkhzmxreportForm),
        made("TckhzdjreportForm", ckhzdjreportForm),
        made("TckhzmxreportForm", ckhzmxreportForm),
        made("ThyxftjForm", hyxftjForm),
        made("TxffxForm", xffxForm),
        made("TjblscxForm", jblscxForm),
        made("TygtctjForm", ygtctjForm),
        made("TjfdhtjForm", jfdhtjForm),
        made("TzhtjForm", zhtjForm),
        made("TfwlbszForm", fwlbszForm),
        made("TfwlbszsForm", fwlbszsForm),
        made("TfwxmszForm", fwxmszForm),
        made("TfwxmszsForm", fwxmszsForm),
        planned("TVaspPreview"),
        made("TfwxmszreportForm", fwxmszreportForm),
        made("TtcszForm", tcszForm),
        made("TtcclForm", tcclForm),
        made("TcxfaglForm", cxfaglForm),
        made("TcxfareportForm", cxfareportForm),
        made("ThykszForm", hykszForm),
        made("TygglForm", ygglForm),
        made("TcwszForm", cwszForm),
        made("TqtszForm", qtszForm),
        made("TcpxxForm", cpxxForm),
        made("TcpxxreportForm", cpxxreportForm),
        made("TtzzhcpForm", tzzhcpForm),
        made("TxgcpslForm", xgcpslForm),
        made("TtcxxForm", tcxxForm),
        made("TtcxxreportForm", tcxxreportForm),
        made("TsztcForm", sztcForm),
        made("TcztcForm", cztcForm),
        made("TxgtcForm", xgtcForm),
        made("TszfaForm", szfaForm),
        made("TxgyhForm", xgyhForm),
        made("ThykxxForm", hykxxForm),
        made("TygxxForm", ygxxForm),
        made("TcwxxForm", cwxxForm),
        made("ThyxxsForm", hyxxsForm),
        made("TxzzpForm", xzzpForm),
        made("TphotoForm", photoForm),
        made("ThyczForm", hyczForm),
        made("TtcxfForm", tcxfForm),
        made("TtcxftjxmForm", tcxftjxmForm),
        made("TtcxfxztcForm", tcxfxztcForm),
        made("TttcForm", ttcForm),
        made("ThytkForm", hytkForm),
        made("TghkhForm", ghkhForm),
        made("TghklxForm", ghklxForm),
        made("ThyyysForm", hyyysForm),
        made("TxfhfForm", xfhfForm),
        made("TdyhfForm", dyhfForm),
        made("TyxhysForm", yxhysForm),
        made("TyxhyzzForm", yxhyzzForm),
        made("TtjxfForm", tjxfForm),
        made("TdhjfForm", dhjfForm),
        made("TjfspszForm", jfspszForm),
        made("TpfzkForm", pfzkForm),
        made("TpflxForm", pflxForm),
        made("TjfqkForm", jfqkForm),
        made("ThljhForm", hljhForm),
        made("ThyjfreportForm", hyjfreportForm),
        made("TfkForm", fkForm),
        made("TceclForm", ceclForm),
        made("ThymmForm", hymmForm),
        made("TtcxfreportForm", tcxfreportForm),
        made("TtkfsForm", tkfsForm),
        made("ThyxxreportForm", hyxxreportForm),
        made("ThyjftjreportForm", hyjftjreportForm),
        made("TskForm", skForm),
        made("TskfkForm", skfkForm),
        made("TqkfkreportForm", qkfkreportForm),
        made("TyytxForm", yytxForm),
        made("ThyhfreportForm", hyhfreportForm),
        made("TzjtxForm", zjtxForm),
        made("TtjfwxfForm", tjfwxfForm),
        made("TtjygtcForm", tjygtcForm),
        made("TtjcpxfForm", tjcpxfForm),
        made("TtjtcxfForm", tjtcxfForm),
        made("TczszForm", czszForm),
        made("TgzrysingleForm", gzrysingleForm),
        made("TjdyhForm", jdyhForm),
        made("TczkjzForm", czkjzForm),
        made("TxjjzForm", xjjzForm),
        made("TxykjzForm", xykjzForm),
        made("TdjqjzForm", djqjzForm),
        made("TlhjzForm", lhjzForm),
        made("TqkForm", qkForm),
        made("TgdForm", gdForm),
        made("TxfdjreportForm", xfdjreportForm),
        made("ThkForm", hkForm),
        made("Tfk1Form", fk1Form),
        made("ThyjfhzreportForm", hyjfhzreportForm),
        made("ThytcmxreportForm", hytcmxreportForm),
        made("ThyyebdreportForm", hyyebdreportForm),
        made("ThybztxreportForm", hybztxreportForm),
        made("ThyxfhfreportForm", hyxfhfreportForm),
        made("ThytxreportForm", hytxreportForm),
        made("ThyxftjreportForm", hyxftjreportForm),
        made("ThyxfmxreportForm", hyxfmxreportForm),
        made("ThygzdjreportForm", hygzdjreportForm),
        made("ThyzjxfreportForm", hyzjxfreportForm),
        made("ThyxfphreportForm", hyxfphreportForm),
        made("ThlxfhzreportForm", hlxfhzreportForm),
        made("ThlxfmxreportForm", hlxfmxreportForm),
        made("TcpxfhzreportForm", cpxfhzreportForm),
        made("TcpxfmxreportForm", cpxfmxreportForm),
        made("TjbtjForm", jbtjForm),
        made("TjbtjreportForm", jbtjreportForm),
        made("TreloginForm", reloginForm),
        made("TjblscxreportForm", jblscxreportForm),
        made("TjfdhtjreportForm", jfdhtjreportForm),
        made("TygtchzreportForm", ygtchzreportForm),
        made("TygtcmxreportForm", ygtcmxreportForm),
        made("TspjcForm", spjcForm),
        made("TtjjcForm", tjjcForm),
        made("TtjjcsForm", tjjcsForm),
        made("TqcjcspForm", qcjcspForm),
        made("TtjjcreportForm", tjjcreportForm),
        made("TspjcreportForm", spjcreportForm),
        made("TspqcreportForm", spqcreportForm),
        made("TmrtxForm", mrtxForm),
        made("TfsdxForm", fsdxForm),
        made("TgjcxForm", gjcxForm),
        made("TbackupForm", backupForm),
        made("TrestoreForm", restoreForm),
        made("TselctdirectoryForm", selctdirectoryForm),
        made("TsjqlForm", sjqlForm),
        made("TsjysForm", sjysForm),
        made("TysgcForm", ysgcForm),
        made("TzfbjzForm", zfbjzForm),
        made("TwxjzForm", wxjzForm),
        made("TsrfForm", srfForm),
    };
    return table;
}

// Ties a window to the slot that made it, so that destruction finds the matching closure without a
// search by name.
struct CreatedForm {
    // Points into the static table and is not owned.
    const FormSlot* slot;
    // The same object the global points to, seen as a QWidget. It is for listing; deletion goes
    // through the slot, which also clears the global.
    QWidget* window;
};
// The windows that exist, in creation order.
std::vector<CreatedForm> g_created;

} // namespace

// Gives the names in table order, planned windows included, so its positions do not match those of
// createdForms(). TVaspPreview has a name here but no window, so TfwxmszreportForm, which follows
// it, stands one place later here than there. Can be called before any window exists.
QStringList formClassNames() {
    QStringList names;
    for (const FormSlot& slot : formSlots())
        names << QString::fromLatin1(slot.className);
    return names;
}

// Needs a living QApplication, since Qt does not allow a QWidget without one. The windows are
// built without a parent, so no parent object frees them; destroyAllForms() has to do it while the
// application object still exists.
void createAllForms() {
    // A second call would overwrite the globals and leak the first set of windows. After
    // destroyAllForms() the list is empty and the windows can be built anew.
    if (!g_created.empty())
        return;
    // The reference matters: the address of slot is stored below, and with a copy it would point
    // to a loop variable that is gone.
    for (const FormSlot& slot : formSlots()) {
        // Planned windows never enter g_created, so destroyAllForms() does not meet an empty
        // destroy.
        if (!slot.create)
            continue;
        // If a constructor throws, the windows finished before it are already recorded and can
        // still be freed.
        QWidget* window = slot.create();
        // Runs after the constructor, when the controls created there exist.
        ui::nameControls(window);
        g_created.push_back({&slot, window});
    }
}

// Goes from the newest to the oldest, so a window is destroyed while those built before it still
// exist; LoginForm, first in the table, goes last. With an empty list it does nothing, so a
// repeated call does no harm.
void destroyAllForms() {
    while (!g_created.empty()) {
        // The entry is removed after the window, because back() is needed to reach its slot. While
        // a destructor runs, createdForms() therefore still lists that window.
        g_created.back().slot->destroy();
        g_created.pop_back();
    }
}

// Returns a separate list in creation order, empty before createAllForms(). It does not follow
// later changes, and its pointers dangle once destroyAllForms() has run, so callers should fetch
// it anew and not keep it.
QList<QWidget*> createdForms() {
    QList<QWidget*> forms;
    for (const CreatedForm& created : g_created)
        forms << created.window;
    return forms;
}
