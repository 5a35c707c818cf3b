/*
 * Loads a form from JSON text and checks both outcomes: controls and handlers bound by name, or an
 * EDescriptionError that names the offending part. SampleForm publishes its fields and handlers in
 * its constructor, Description() builds the JSON around the few parts a case varies, and Load()
 * hands the text to the form. Each case uses a fresh form, while one TApplication lives from
 * before the first case until after the last.
 */
#include "toolkit/TApplication.h"
#include "toolkit/TButton.h"
#include "toolkit/TEdit.h"
#include "toolkit/TForm.h"

#include <QPushButton>
#include <QtTest>

using namespace toolkit;

namespace {

// A window class with one field of each kind the cases below get wrong.
class SampleForm : public TForm {
public:
    SampleForm() : TForm("TSampleForm") {
        PublishControl("Edit1", Edit1);
        PublishControl("Button1", Button1);
        // The two handlers differ in signature on purpose: FormClose also takes a TCloseAction&,
        // so it fits OnClose but not OnClick.
        PublishHandler("Button1Click", &SampleForm::Button1Click);
        PublishHandler("FormClose", &SampleForm::FormClose);
    }

    // The view carries the array's length and borrows its bytes, so json must outlive the call.
    void Load(const QByteArray& json) {
        LoadDescriptionText(std::string_view(json.constData(), json.size()), "sample");
    }

    void Button1Click(TObject*) { ++clicks; }
    void FormClose(TObject*, TCloseAction&) {}

    TEdit* Edit1 = nullptr;
    TButton* Button1 = nullptr;
    int clicks = 0;
};

// The arguments are pasted in as raw JSON: empty buttonProperties leave a valid "{}", while
// extraComponent has to bring its own leading comma.
QByteArray Description(const QByteArray& buttonProperties, const QByteArray& editClass = "TEdit",
                       const QByteArray& extraComponent = "") {
    return R"({"Class": "TSampleForm", "Name": "Sample", "Properties": {"ClientWidth": 200,
              "ClientHeight": 100, "OnClose": "FormClose"},
              "Components": [
                {"Class": ")" +
           editClass + R"(", "Name": "Edit1", "Properties": {"Left": 1, "Top": 2, "TabOrder": 0}},
                {"Class": "TButton", "Name": "Button1", "Properties": {)" +
           buttonProperties + "}}" + extraComponent + "]}";
}

} // namespace

class DescriptionTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { application_ = new TApplication(); }
    void cleanupTestCase() { delete application_; }

    void bindsFieldsAndHandlersByName() {
        SampleForm form;
        form.Load(Description(R"("Left": 10, "Top": 20, "Width": 75, "Height": 25,
                                 "Caption": "Go", "OnClick": "Button1Click")"));
        QVERIFY(form.Edit1 != nullptr);
        QVERIFY(form.Button1 != nullptr);
        QCOMPARE(form.Button1->Caption(), String("Go"));
        QCOMPARE(form.Button1->Widget()->geometry(), QRect(10, 20, 75, 25));
        // Clicking the underlying widget, not calling the handler, proves that the name in OnClick
        // was connected.
        QTest::mouseClick(static_cast<QPushButton*>(form.Button1->Widget()), Qt::LeftButton);
        QCOMPARE(form.clicks, 1);
    }

    void rejectsWhatTheClassDoesNotHave_data() {
        QTest::addColumn<QByteArray>("description");
        QTest::addColumn<QString>("named");
        QTest::newRow("misspelt handler")
            << Description(R"("OnClick": "Button1Clik")") << "Button1Clik";
        // FormClose is published, so finding the name is not enough; its signature has to be
        // checked too.
        QTest::newRow("handler of another kind")
            << Description(R"("OnClick": "FormClose")") << "FormClose";
        QTest::newRow("unknown property") << Description(R"("Captoin": "Go")") << "Captoin";
        QTest::newRow("value of the wrong kind") << Description(R"("Left": "10")") << "Left";
        QTest::newRow("unknown class") << Description("", "TEditBox") << "TEditBox";
        // TButton is a known class, so this reaches the check against the TEdit* field.
        QTest::newRow("control of another class than its field")
            << Description("", "TButton") << "Edit1";
        QTest::newRow("control the class does not publish")
            << Description("", "TEdit", R"(, {"Class": "TEdit", "Name": "Edit2"})") << "Edit2";
        // Written out by hand because Description() always includes Button1.
        QTest::newRow("published control missing")
            << QByteArray(R"({"Class": "TSampleForm", "Components": [
                  {"Class": "TEdit", "Name": "Edit1"}]})")
            << "Button1";
        QTest::newRow("description of another window")
            << QByteArray(R"({"Class": "TOtherForm"})") << "TOtherForm";
        QTest::newRow("unknown colour")
            << Description(R"("Color": "clFuchsiaish")") << "clFuchsiaish";
    }

    void rejectsWhatTheClassDoesNotHave() {
        QFETCH(QByteArray, description);
        QFETCH(QString, named);
        SampleForm form;
        try {
            form.Load(description);
            QFAIL("the description was accepted");
        } catch (const EDescriptionError& error) {
            // Only the culprit's name is required, so the rest of the message can be reworded
            // freely.
            QVERIFY2(QString::fromStdString(error.what()).contains(named), error.what());
        }
    }

private:
    TApplication* application_ = nullptr;
};

QTEST_MAIN(DescriptionTest)
#include "DescriptionTest.moc"
