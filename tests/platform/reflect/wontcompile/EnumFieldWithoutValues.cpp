// Must not compile: an enumeration used as a field without its declared values.
#include "platform/reflect/ComponentRegistry.h"
#include "platform/scene/Component.h"

enum class Undeclared { A, B };

class UsesUndeclared : public wr::Component {
public:
    Undeclared value = Undeclared::A;
    static void reflect(wr::TypeBuilder<UsesUndeclared>& t) { t.field("value", &UsesUndeclared::value); }
};

void registerIt(wr::ComponentRegistry& r) { r.add<UsesUndeclared>(); }
