#pragma once
// Sets the identifier of the document's log-form model (no identifier removes it) and announces the change
// through the document's documentDidChangeFormLayout signal; its inverse restores the former identifier.
#include "MyEditJob.h"

#include <optional>

class MyChangeFormLayoutJob : public MyEditJob {
public:
    const std::optional<QString>& newFormLayoutId() const { return _newFormLayoutId; }
    void setNewFormLayoutId(std::optional<QString> identifier) { _newFormLayoutId = std::move(identifier); }

    std::shared_ptr<MyEditJob> run(MyDocument& document) override;

private:
    std::optional<QString> _newFormLayoutId;
};
