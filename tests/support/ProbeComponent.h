#pragma once
// A component for engine tests that writes each life call it gets into a journal.
#include <string>
#include <vector>

#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

namespace wr::test {

inline std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

class Probe : public Component {
public:
    std::string label = "probe";
    Ref<Object> target;
    Ref<Probe> other;
    std::vector<Ref<Object>> list;
    int counter = 0;  // run-time only: not declared, so copies start at 0

    void onCreate() override { note("created"); }
    void onEnable() override { note("enabled"); }
    void onStart() override { note("start"); }
    void onUpdate() override { ++counter; note("update"); }
    void onDisable() override { note("disabled"); }
    void onDestroy() override { note("destroyed"); }
    void Ping() { note("ping"); }

    void note(const std::string& what) { journal().push_back(label + ":" + what); }

    static void reflect(TypeBuilder<Probe>& t) {
        t.field("label", &Probe::label).field("target", &Probe::target).field("other", &Probe::other)
            .field("list", &Probe::list).method("Ping", &Probe::Ping);
    }
};

// Journal entries of one kind, in order ("created" -> {"a:created", "b:created"}).
inline std::vector<std::string> entries(const std::string& kind) {
    std::vector<std::string> out;
    for (const auto& e : journal())
        if (e.size() > kind.size() && e.compare(e.size() - kind.size(), kind.size(), kind) == 0) out.push_back(e);
    return out;
}

} // namespace wr::test
