#pragma once

#include <QWidget>

namespace toolkit {

class TForm;

// The Qt window behind a TForm: hands closing, activation and frame changes to the form.
class FormWidget : public QWidget {
public:
    explicit FormWidget(TForm* form);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    TForm* form_;
};

} // namespace toolkit
