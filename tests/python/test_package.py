"""The package as a reader meets it: its version, its type stubs against
the functions themselves, the examples of its docstrings, and what help()
says."""
import ast
import doctest
import inspect
import os
import pydoc

import velnor
from conftest import native_table

PACKAGE = os.path.dirname(velnor.__file__)


def test_the_version_is_velnor_tables():
    assert native_table(["--version"]).stdout.decode() == f"velnor-table {velnor.__version__}\n"


def test_the_package_is_typed_and_its_stubs_name_every_function_as_it_is():
    assert os.path.isfile(os.path.join(PACKAGE, "py.typed"))
    with open(os.path.join(PACKAGE, "__init__.pyi"), encoding="utf-8") as f:
        stubs = ast.parse(f.read())
    declared = {node.name: node for node in stubs.body if isinstance(node, ast.FunctionDef)}
    assert sorted(declared) == sorted(velnor.__all__)
    for name, node in declared.items():
        function = getattr(velnor, name)
        a = node.args
        stub = [(p.arg, "positional") for p in a.posonlyargs] + [(p.arg, "either") for p in a.args] + [
            (p.arg, "keyword") for p in a.kwonlyargs]
        kinds = {inspect.Parameter.POSITIONAL_ONLY: "positional", inspect.Parameter.POSITIONAL_OR_KEYWORD: "either",
                 inspect.Parameter.KEYWORD_ONLY: "keyword"}
        real = [(p.name, kinds[p.kind]) for p in inspect.signature(function).parameters.values()]
        assert stub == real, name
    assert any(isinstance(n, ast.AnnAssign) and n.target.id == "__version__" for n in stubs.body)


def test_the_examples_in_the_docstrings_hold():
    for target in [velnor] + [getattr(velnor, name) for name in velnor.__all__]:
        finder = doctest.DocTestFinder()
        runner = doctest.DocTestRunner(optionflags=doctest.ELLIPSIS)
        for test in finder.find(target, name=getattr(target, "__name__", "velnor"), globs={"velnor": velnor}):
            runner.run(test)
        assert runner.failures == 0, target


def test_help_tells_the_rest():
    text = pydoc.render_doc(velnor, renderer=pydoc.plaintext)
    # Every function with its signature, as velnor's own; every column with
    # its unit; the bounds.
    for signature in ("columns()", "evaluate(diameter, /)", "table(diameters, columns=None, *, threads=None)",
                      "sweep(start, stop, steps, columns=None, *, threads=None)", "session(input, /)",
                      "run_table(args, input='')", "samples()"):
        assert signature + "\n" in text, signature
    assert "PyCapsule" not in text
    for name, unit, _ in velnor.columns():
        assert f"{name} ({unit}): " in text, name
    assert "64 MiB" in text and "GIL" in text and velnor.__version__ in text
    assert velnor.table.__module__ == "velnor"
