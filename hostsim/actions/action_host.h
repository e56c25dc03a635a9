// What the host holds for actions: the events modules registered with their parameter keys,
// the parameter descriptions and value blocks it handed out, whether it is recording, and the
// events recorded so far.
#ifndef HOSTSIM_ACTIONS_ACTION_HOST_H
#define HOSTSIM_ACTIONS_ACTION_HOST_H

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/types.h"
#include "hostsim/core/ledger.h"

namespace hostsim {

const FourCC kIntegerValueType = HOST_FOURCC('l', 'o', 'n', 'g');

struct ParamKey {
  FourCC key = 0;
  std::string label;
  FourCC type = 0;
  Bool32 flag = 0;
};

struct ParamDescription {
  std::vector<ParamKey> keys;
};

struct RegisteredAction {
  std::string name;
  std::string title;
  int32_t version = 0;
  int32_t flags = 0;
  const void* reserved = nullptr;
  const void* owner = nullptr;
  const void* userData = nullptr;
  std::vector<ParamKey> keys;  // copied from the description at registration
};

// One value of a block: integers are the only type this host stores.
struct ActionValue {
  FourCC key = 0;
  FourCC type = kIntegerValueType;
  int32_t integer = 0;
};

struct ValueBlock {
  std::vector<ActionValue> values;  // in the order the keys were first set
  bool hostOwned = false;           // made by the host for a playback, given back by it

  const ActionValue* Find(FourCC key) const {
    for (const ActionValue& value : values) {
      if (value.key == key) return &value;
    }
    return nullptr;
  }
  void SetInteger(FourCC key, int32_t integer) {
    for (ActionValue& value : values) {
      if (value.key == key) {
        value.type = kIntegerValueType;
        value.integer = integer;
        return;
      }
    }
    values.push_back(ActionValue{key, kIntegerValueType, integer});
  }
};

// One event as recorded and as played back.
struct RecordedEvent {
  std::string action;
  int32_t mode = 0;
  bool dialog = false;  // show the event's dialog when it is played back
  std::vector<ActionValue> values;
};

struct ActionHost {
  std::deque<RegisteredAction> registered;

  std::map<const void*, std::unique_ptr<ParamDescription>> descriptions;
  std::map<const void*, std::unique_ptr<ValueBlock>> blocks;
  // What the module must give back: descriptions, and the value blocks it had made.
  Ledger descriptionLedger{"parameter description"};
  Ledger blockLedger{"value block"};

  bool recording = false;
  std::vector<RecordedEvent> recorded;

  const RegisteredAction* FindAction(const std::string& name) const {
    for (const RegisteredAction& action : registered) {
      if (action.name == name) return &action;
    }
    return nullptr;
  }
  ParamDescription* ResolveDescription(const void* reference) const {
    auto found = descriptions.find(reference);
    return found == descriptions.end() ? nullptr : found->second.get();
  }
  ValueBlock* ResolveBlock(const void* reference) const {
    auto found = blocks.find(reference);
    return found == blocks.end() ? nullptr : found->second.get();
  }

  // A block that the host makes and gives back itself (the values of a playback).
  ValueBlock* NewHostBlock(const std::vector<ActionValue>& values) {
    auto block = std::make_unique<ValueBlock>();
    block->values = values;
    block->hostOwned = true;
    ValueBlock* made = block.get();
    blocks[made] = std::move(block);
    return made;
  }
  void DisposeHostBlock(ValueBlock* block) { blocks.erase(block); }
};

}  // namespace hostsim

#endif
