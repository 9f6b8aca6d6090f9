#pragma once

#include <memory>

#include "ui/Types.h"

namespace ui {

// A message that carries a value of one type from a worker to the UI thread: the message
// number and the value's type, named once, so that MessageLoop::SendValue<M> and the handler
// that takes M's value (MapValueMessage) agree at compile time. Give each number one M.
//
//   using ListPartMessage = ui::ValueMessage<0x2402, ListPart>;
//   loop.SendValue<ListPartMessage>(window, std::move(part));          // the worker
//   ui::MapValueMessage<ListPartMessage>(&CMyDialog::OnListPart),      // LRESULT OnListPart(ListPart)
template <UINT Message, typename T>
struct ValueMessage {
    static constexpr UINT kMessage = Message;
    using Value = T;
};

// A value as the queue holds it until the handler takes it.
class Carried {
public:
    virtual ~Carried() = default;
};

template <typename M>
class CarriedValue final : public Carried {
public:
    explicit CarriedValue(typename M::Value carried) : value(std::move(carried)) {}
    typename M::Value value;
};

}  // namespace ui
